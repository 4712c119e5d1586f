// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_store.h"

#include "disk_file.h"
#include "folder_lock.h"
#include "ini_text.h"
#include "store_log.h"
#include "store_path.h"
#include "wrapping.h"

#include <QString>

#include <sys/stat.h>

namespace mv {

namespace {

const QString AnswersName = QStringLiteral("TotalRespostas");
const QString RightAnswersName = QStringLiteral("TotalRespostasCertas");

// A whole decimal number that fits 32 bits, signed or as the unsigned bits,
// in every form QSettings reads as an integer: a sign, leading zeros and
// blanks around it included.
TotalsStore::Reading readingOf(const IniText &text, const QString &name) {
    using Found = TotalsStore::Reading::Found;
    const auto stored = text.storedName(name);
    const auto value = stored ? text.value(*stored) : std::nullopt;
    if (!value)
        return {};
    // A list is no number, though its first item may read as one (a NUL ends
    // the digits Qt reads).
    bool ok = false;
    const qint64 v = text.holdsList(*stored) ? 0 : value->toLongLong(&ok, 10);
    if (ok && v >= -2147483648LL && v <= 4294967295LL)
        return {Found::Number, static_cast<std::int32_t>(static_cast<std::uint32_t>(v))};
    // As the registry holds text: two bytes a character and a terminator. At
    // most four bytes that are not a number have the wrong type; more cannot
    // be read as a 32-bit integer at all.
    return {(value->size() + 1) * 2 <= 4 ? Found::OtherType : Found::Nothing, 0};
}

std::int32_t sumOrWhole(const TotalsStore::Reading &stored, std::int32_t count,
                        std::int32_t whole) {
    if (stored.found != TotalsStore::Reading::Found::Number)
        return whole;
    return wrappingSum(stored.value, count);
}

// Takes the writers' lock of the file `file` leads to, followed to the end
// of its links, and holds it; returns that file. A link changed meanwhile is
// followed again.
QByteArray lockDestination(FolderLock &lock, const QByteArray &file,
                           const TotalsStore::WaitNotice &notice) {
    for (int tries = 0; tries < 8; ++tries) {
        const QByteArray destination = storePath::followLinks(file);
        if (destination.isEmpty() ||
            !lock.acquire(storePath::folderOf(destination), FolderLock::MaxWait, notice))
            return QByteArray();
        if (storePath::followLinks(file) == destination)
            return destination;
        lock.release();
    }
    qCWarning(storeLog, "the links of %s keep changing", file.constData());
    return QByteArray();
}

} // namespace

std::unique_ptr<TotalsStore> TotalsStore::forCurrentUser() {
    return std::make_unique<FileStore>();
}

bool FileStore::createIfMissing() {
    const QByteArray file = storePath::resolvedFile(true);
    if (file.isEmpty())
        return false;
    struct stat st {};
    if (::stat(file.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return true; // whatever it holds
    // Made under the lock: another copy may have made it meanwhile, and then
    // its totals stay.
    FolderLock lock;
    const QByteArray destination = lockDestination(lock, file, waitNotice());
    DiskFile disk;
    if (destination.isEmpty() || !disk.readToReplace(destination))
        return false;
    if (disk.exists)
        return true;
    IniText text;
    return text.set(AnswersName, 0) && text.set(RightAnswersName, 0) && disk.replace(text.bytes());
}

TotalsStore::Readings FileStore::read() {
    const QByteArray file = storePath::resolvedFile(true);
    DiskFile disk;
    if (file.isEmpty())
        return {};
    const QByteArray destination = storePath::followLinks(file);
    if (destination.isEmpty() || !disk.read(destination, true))
        return {};
    const IniText text(disk.bytes);
    return {readingOf(text, AnswersName), readingOf(text, RightAnswersName)};
}

std::optional<TotalsStore::Totals> FileStore::add(Totals counts, Totals ifUnreadable) {
    const QByteArray file = storePath::resolvedFile(true);
    if (file.isEmpty())
        return std::nullopt;
    // One writer at a time, from the read of the stored values to the
    // replacement of the file, across every copy of the program.
    FolderLock lock;
    const QByteArray destination = lockDestination(lock, file, waitNotice());
    DiskFile disk;
    if (destination.isEmpty() || !disk.readToReplace(destination))
        return std::nullopt; // what cannot be read whole is never replaced
    IniText text(disk.bytes);
    const Totals sum{
        sumOrWhole(readingOf(text, AnswersName), counts.answers, ifUnreadable.answers),
        sumOrWhole(readingOf(text, RightAnswersName), counts.right, ifUnreadable.right)};
    // A value stored under another case of a name is that same value.
    if (!text.set(text.storedName(AnswersName).value_or(AnswersName), sum.answers) ||
        !text.set(text.storedName(RightAnswersName).value_or(RightAnswersName), sum.right)) {
        qCWarning(storeLog, "the totals cannot be written into the text of %s",
                  destination.constData());
        return std::nullopt;
    }
    if (!disk.replace(text.bytes()))
        return std::nullopt;
    return sum;
}

} // namespace mv
