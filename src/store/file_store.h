// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "totals_store.h"

namespace mv {

// The totals on Linux and other POSIX systems: the values TotalRespostas and
// TotalRespostasCertas of [General] in the INI file of store_path.h.
//
// Reads take the file as it is on disk, read whole. A write holds the
// writers' lock (store_lock.h) from its read to the rename of the new file
// over the old one (store_file.h), and changes only the text of the two
// values (ini_text.h): every other byte, the mode, the owner, the extended
// attributes and the links stay, or the file is not replaced.
class FileStore final : public TotalsStore {
public:
    bool createIfMissing() override;
    Readings read() override;
    std::optional<Totals> update(const Merge &merge) override;
};

} // namespace mv
