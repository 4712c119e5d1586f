// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace mv {

// The text of an INI file in the format QSettings writes: the plain values of
// its [General] section read as QSettings reads them, and edits of them that
// keep every other byte of the file, other sections and comments included.
//
// Lines and values follow QSettings' rules: quotes may span lines, a
// backslash escapes the next character (\n, \x41, \101 and the like), ';'
// starts a comment, and of duplicate keys the last wins. What this program
// never stores is not decoded: a key's %-escapes stay as written, a list (a
// comma outside quotes) reads as no value, and a value such as @Variant(...)
// is the text it shows, which is no number.
class IniText {
public:
    explicit IniText(QByteArray bytes = QByteArray());

    const QByteArray &bytes() const { return bytes_; }

    // The stored name that `name` stands for: the name itself when stored,
    // otherwise the first stored name, in UTF-16 code-unit order, equal to it
    // but for case.
    std::optional<QString> storedName(const QString &name) const;

    // The text of the value stored under exactly this name; nothing for a
    // list (a comma outside quotes), which QSettings reads as no text, and
    // which is never a number, whatever its text begins with.
    std::optional<QString> value(const QString &name) const;

    // Stores `value` as decimal text under exactly this name: in place of the
    // value's text when the name is stored, or on a new line of [General].
    // A new name must be plain (letters, digits, '_', '-', '.'). Returns
    // false, changing nothing, when the edit cannot be made.
    bool set(const QString &name, std::int32_t value);

private:
    // Where a value's text lies in the bytes.
    struct Place {
        qsizetype start;
        qsizetype end;
    };

    void parse();
    // Puts `text` in place of `length` bytes at `position`, and keeps it if
    // the file then reads `value` under `name`.
    bool edit(qsizetype position, qsizetype length, const QByteArray &text, const QString &name,
              std::int32_t value);
    qsizetype endOfGeneral() const;

    QByteArray bytes_;
    QMap<QString, Place> values_;
    qsizetype start_ = 0;       // past a byte-order mark
    qsizetype generalEnd_ = -1; // end of the [General] section that opens the file, if it does
};

} // namespace mv
