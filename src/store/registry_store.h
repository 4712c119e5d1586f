// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "totals_store.h"

#include <QString>

namespace mv {

// The totals on Windows: the values TotalRespostas and TotalRespostasCertas,
// REG_DWORD, of the registry key HKEY_CURRENT_USER\Software\Morvik\Morvik
// Vexilaris2.
//
// Reads follow the registry's own types: a value of more than four bytes
// cannot be read, one of four bytes or fewer that is not a REG_DWORD has the
// wrong type. Writers are kept apart by a named mutex of the user's, one for
// all their logon sessions, which the system hands on when its holder dies.
// The registry cannot write two values in one step: a commit writes them one
// after the other and, when the second fails, puts back what the first
// replaced; a process killed between the two writes leaves the answers new
// and the right answers as they were.
class RegistryStore final : public TotalsStore {
public:
    bool createIfMissing() override;
    // A key that has gone missing is made again, empty, and then holds nothing.
    Readings read() override;
    std::unique_ptr<Write> lockForWrite() override;

    // The key's path below HKEY_CURRENT_USER, without its final backslash.
    static const wchar_t *keyPath();
    // The writers' lock: a mutex in the global namespace named after the
    // user's security identifier, so every session of the user meets it.
    static QString lockName();

    // Writes both totals into `key`, which offers saved(name), write(name,
    // value) and putBack(name, saved); when the second write fails, the first
    // value gets back what it held.
    template <typename Key> static bool writeBoth(Key &key, const Totals &totals) {
        const auto before = key.saved(AnswersName);
        if (!key.write(AnswersName, totals.answers))
            return false;
        if (key.write(RightAnswersName, totals.right))
            return true;
        key.putBack(AnswersName, before);
        return false;
    }
};

} // namespace mv
