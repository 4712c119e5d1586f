// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "totals_store.h"

#include <QByteArray>

namespace mv {

// The totals on Linux and other POSIX systems: the values TotalRespostas and
// TotalRespostasCertas of [General] in the INI file of store_path.h.
//
// Reads take the file as it is on disk, with one read into memory. A write
// holds the lock of the file's folder (folder_lock.h) from its read to the
// rename of the new file over the old one (disk_file.h), and changes only the
// text of the two values (ini_text.h): every other byte, the permission
// bits, the owner, the extended attributes and the links stay. A file that
// exists but cannot be read whole, may not be written, or whose attributes
// cannot be carried over is never replaced.
class FileStore final : public TotalsStore {
public:
    bool createIfMissing() override;
    Readings read() override;
    std::optional<Totals> add(Totals counts, Totals ifUnreadable) override;
};

} // namespace mv
