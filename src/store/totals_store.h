// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace mv {

// Why the store failed: the path and the system's reason, a lock held too
// long, a file too large. The player sees only the game's three messages;
// this goes to the standard error and, where Qt logs there, the journal.
Q_DECLARE_LOGGING_CATEGORY(storeLog)

// The names the two totals are stored under.
inline const QString AnswersName = QStringLiteral("TotalRespostas");
inline const QString RightAnswersName = QStringLiteral("TotalRespostasCertas");

// Where the two all-time totals live between runs, shaped for what the game
// does with them: read them at start, and, at the end, store what the game
// makes of what is stored at that moment. The build chooses one
// implementation: the INI file of file_store.h on Linux, the registry key of
// registry_store.h on Windows. Every implementation guarantees:
// - Reads take what is stored now, never a copy cached by this process.
// - Names match without regard to case; a stored value is the 32 bits of the
//   integer, so a stored 4294967295 reads as -1.
// - A Write holds the writers' lock, which every writer of the store in any
//   process takes, from its read of the stored totals to its commit; a live
//   holder is waited for at most MaxWait, and the system frees the lock of a
//   holder that dies.
// - A store that cannot be read whole, or may not be written, is never
//   replaced; what failed and why is logged to storeLog.
class TotalsStore {
public:
    // Far beyond the few milliseconds a write holds the writers' lock.
    static constexpr std::chrono::seconds MaxWait{15};

    struct Totals {
        std::int32_t answers = 0;
        std::int32_t right = 0;
    };

    // What a read found under one total's name.
    struct Reading {
        enum class Found {
            Number,    // a 32-bit integer, in value
            Nothing,   // no such value, more than four bytes of data, or no key
            OtherType, // four bytes of data or fewer, not an integer
        };
        Found found = Found::Nothing;
        std::int32_t value = 0;
    };
    struct Readings {
        Reading answers;
        Reading right;
    };

    // Told with true when a write starts waiting for another writer, and with
    // false when the wait ends.
    using WaitNotice = std::function<void(bool waiting)>;

    // One write: the writers' lock, held while this lives, and the totals
    // stored when it was taken.
    class Write {
    public:
        virtual ~Write() = default;
        virtual Readings stored() const = 0;
        // Stores both totals; false when they were not stored (the file is
        // replaced in one step; the registry puts the first value back when
        // the second fails). A Write commits once.
        virtual bool commit(const Totals &totals) = 0;
    };

    // The player's store: on Linux, run as root, that of the owner of the
    // configuration home (acting_user.h).
    static std::unique_ptr<TotalsStore> forCurrentUser();

    virtual ~TotalsStore() = default;

    // Makes the key with both totals at 0 when it does not exist. A key that
    // exists is left as it is, whatever it holds. False when it could not be
    // made.
    virtual bool createIfMissing() = 0;

    // The totals stored now.
    virtual Readings read() = 0;

    // Takes the writers' lock and reads the totals under it; a key that has
    // gone missing is made again at the commit. Nothing when the lock cannot
    // be taken or the store may not be written.
    virtual std::unique_ptr<Write> lockForWrite() = 0;

    void setWaitNotice(WaitNotice notice) { notice_ = std::move(notice); }

protected:
    const WaitNotice &waitNotice() const { return notice_; }

private:
    WaitNotice notice_;
};

} // namespace mv
