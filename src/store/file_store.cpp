// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_store.h"

#include "ini_text.h"
#include "store_file.h"
#include "store_lock.h"
#include "store_path.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace mv {

namespace {

// A whole decimal number in 32 bits, signed or as the unsigned bits, with a
// sign, leading zeros and blanks around it allowed.
TotalsStore::Reading readingOf(const IniText &text, const QString &name) {
    using Found = TotalsStore::Reading::Found;
    const auto stored = text.storedName(name);
    const auto value = stored ? text.value(*stored) : std::nullopt;
    if (!value)
        return {};
    bool ok = false;
    const qint64 v = value->toLongLong(&ok, 10);
    if (ok && v >= -2147483648LL && v <= 4294967295LL)
        return {Found::Number, static_cast<std::int32_t>(static_cast<std::uint32_t>(v))};
    // As the registry holds text: two bytes a character and a terminator. At
    // most four bytes that are not a number have the wrong type; more cannot
    // be read as a 32-bit integer at all.
    return {(value->size() + 1) * 2 <= 4 ? Found::OtherType : Found::Nothing, 0};
}

TotalsStore::Readings readingsOf(const IniText &text) {
    return {readingOf(text, AnswersName), readingOf(text, RightAnswersName)};
}

// Stores the totals in the text; a value stored under another case of a
// name is that same value.
bool setTotals(IniText &text, const TotalsStore::Totals &totals) {
    return text.set(text.storedName(AnswersName).value_or(AnswersName), totals.answers) &&
           text.set(text.storedName(RightAnswersName).value_or(RightAnswersName), totals.right);
}

} // namespace

std::unique_ptr<TotalsStore> TotalsStore::forCurrentUser() {
    return std::make_unique<FileStore>();
}

bool FileStore::createIfMissing() {
    const auto place = storePath::locate(true);
    struct stat st {};
    if (!place)
        return false;
    if (::fstatat(place->folder.get(), place->name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
        return true; // whatever it holds
    // Made under the lock: another copy may have made it meanwhile, and then
    // its totals stay.
    const auto locked = lockStore(MaxWait, waitNotice());
    return locked && storeFile::rewrite(*locked, [](const std::optional<QByteArray> &old) {
               IniText text;
               if (old)
                   return old;
               return setTotals(text, {}) ? std::optional(text.bytes()) : std::nullopt;
           });
}

TotalsStore::Readings FileStore::read() {
    const auto place = storePath::locate(false);
    const auto bytes = place ? storeFile::read(*place) : std::nullopt;
    if (!bytes)
        return {};
    return readingsOf(IniText(*bytes));
}

std::optional<TotalsStore::Totals> FileStore::update(const Merge &merge) {
    // One writer at a time, from the read of the stored values to the
    // replacement of the file, across every copy of the program.
    const auto locked = lockStore(MaxWait, waitNotice());
    if (!locked)
        return std::nullopt;
    std::optional<Totals> stored;
    const bool written = storeFile::rewrite(*locked, [&](const std::optional<QByteArray> &old) {
        IniText text(old.value_or(QByteArray()));
        const Totals totals = merge(readingsOf(text));
        if (!setTotals(text, totals)) {
            qCWarning(storeLog, "the totals cannot be written into the text of %s",
                      locked->place.path.constData());
            return std::optional<QByteArray>();
        }
        stored = totals;
        return std::optional(text.bytes());
    });
    return written ? stored : std::nullopt;
}

} // namespace mv
