// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace mv {

// The text of an INI file in the format QSettings reads and writes: what the
// top-level values (those of [General]) hold, and edits of them that keep
// every other byte of the file, other sections and comments included.
//
// Lines, sections, keys and values are read by QSettings' rules: quotes may
// span lines, a backslash escapes the next character, ';' starts a comment,
// keys carry %-escapes, a value with commas outside quotes is a list, and a
// value such as @ByteArray(...) is not text. Of duplicate keys the last wins.
class IniText {
public:
    // A stored value: its text (a list as its items joined by commas) when it
    // is text, or only the fact that it is something else.
    struct Value {
        bool isText = false;
        QString text;
    };

    explicit IniText(QByteArray bytes = QByteArray());

    const QByteArray &bytes() const { return bytes_; }

    // The stored name that `name` stands for: the name itself when stored,
    // otherwise the first stored name, in UTF-16 code-unit order, equal to it
    // but for case.
    std::optional<QString> storedName(const QString &name) const;

    // The value stored under exactly this name.
    std::optional<Value> value(const QString &name) const;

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
    bool insert(qsizetype position, const QByteArray &text, const QString &name,
                std::int32_t value);

    QByteArray bytes_;
    QMap<QString, Place> values_;
    qsizetype start_ = 0;       // past a byte-order mark
    qsizetype generalEnd_ = -1; // end of the [General] section that opens the file, if it does
};

} // namespace mv
