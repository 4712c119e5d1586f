// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_store.h"

#include "acting_user.h"
#include "ini_text.h"
#include "store_file.h"
#include "store_lock.h"
#include "store_path.h"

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

TotalsStore::Readings readingsOf(const QByteArray &bytes) {
    const IniText text(bytes);
    return {readingOf(text, AnswersName), readingOf(text, RightAnswersName)};
}

// The file's bytes with these totals; a value stored under another case of a
// name is that same value. Nothing when the text cannot take them.
std::optional<QByteArray> withTotals(const QByteArray &bytes, const TotalsStore::Totals &totals) {
    IniText text(bytes);
    if (text.set(text.storedName(AnswersName).value_or(AnswersName), totals.answers) &&
        text.set(text.storedName(RightAnswersName).value_or(RightAnswersName), totals.right))
        return text.bytes();
    return std::nullopt;
}

// One write: the user it works as, the lock, and the file as read under it.
// The members go in reverse order, the identity last.
class FileWrite final : public TotalsStore::Write {
public:
    FileWrite(std::unique_ptr<ActingUser> user, StoreLock lock, StoreFile file)
        : user_(std::move(user)), lock_(std::move(lock)), file_(std::move(file)) {}

    // The lock and the file as read under it, as `user`; nothing, with the
    // cause logged, when either cannot be had.
    static std::unique_ptr<FileWrite> take(std::unique_ptr<ActingUser> user,
                                           const TotalsStore::WaitNotice &notice) {
        auto lock = StoreLock::take(user->uid(), TotalsStore::MaxWait, notice);
        auto file = lock ? StoreFile::open(lock->place(), user->uid(), true) : std::nullopt;
        if (!file)
            return nullptr;
        return std::make_unique<FileWrite>(std::move(user), std::move(*lock), std::move(*file));
    }

    bool fileExists() const { return file_.exists(); }
    TotalsStore::Readings stored() const override { return readingsOf(file_.bytes()); }

    bool commit(const TotalsStore::Totals &totals) override {
        const auto bytes = withTotals(file_.bytes(), totals);
        if (!bytes) {
            qCWarning(storeLog, "the totals cannot be written into the text of %s",
                      lock_.place().path().constData());
            return false;
        }
        return file_.replace(lock_, *bytes);
    }

private:
    std::unique_ptr<ActingUser> user_;
    StoreLock lock_;
    StoreFile file_;
};

} // namespace

std::unique_ptr<TotalsStore> TotalsStore::forCurrentUser() {
    return std::make_unique<FileStore>();
}

bool FileStore::createIfMissing() {
    auto user = std::make_unique<ActingUser>();
    const auto place = *user ? StorePlace::locate(user->uid(), true) : std::nullopt;
    if (!place)
        return false;
    if (place->holdsFile())
        return true; // whatever it holds
    // Made under the lock: another copy may have made it meanwhile, and then
    // its totals stay.
    const auto write = FileWrite::take(std::move(user), waitNotice());
    return write && (write->fileExists() || write->commit({}));
}

TotalsStore::Readings FileStore::read() {
    const ActingUser user;
    const auto place = user ? StorePlace::locate(user.uid(), false) : std::nullopt;
    const auto file = place ? StoreFile::open(*place, user.uid(), false) : std::nullopt;
    if (!file || !file->exists())
        return {};
    return readingsOf(file->bytes());
}

std::unique_ptr<TotalsStore::Write> FileStore::lockForWrite() {
    auto user = std::make_unique<ActingUser>();
    return *user ? FileWrite::take(std::move(user), waitNotice()) : nullptr;
}

} // namespace mv
