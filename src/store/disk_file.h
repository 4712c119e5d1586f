// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <vector>

namespace mv {

// A store file on disk, read whole, and replaced in one rename by a new file
// that keeps the old one's permission bits, owner, extended attributes and
// access list. Its text is no concern of this class.
struct DiskFile {
    // A larger file is no store file of this program's: it is neither read
    // nor replaced.
    static constexpr qint64 MaxBytes = qint64(64) << 20;

    struct Attribute {
        QByteArray name;
        QByteArray value;
    };

    QByteArray path; // links followed
    bool exists = false;
    QByteArray bytes;
    unsigned mode = 0;
    unsigned user = 0;
    unsigned group = 0;
    std::vector<Attribute> attributes;

    // Reads the file at `path`. With `create`, a missing file is made, empty.
    // False, with the cause logged, when it cannot be read whole; a missing
    // file is only not read.
    bool read(const QByteArray &filePath, bool create);

    // Reads the file at `path` to replace it, under the writers' lock: it
    // must be writable by this user, and what its replacement must keep is
    // read with it. A missing file reads as empty. False, with the cause
    // logged, when it cannot be read whole or may not be written.
    bool readToReplace(const QByteArray &filePath);

    // Writes `newBytes` to a new file beside this one, with what it must
    // keep, syncs it, renames it over this one and syncs the folder. Leaves
    // this one as it was on failure, with the cause logged. Only under the
    // writers' lock: it removes the new files that killed writers left.
    bool replace(const QByteArray &newBytes) const;
};

} // namespace mv
