// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ini_text.h"

#include <QByteArrayView>
#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace mv {

namespace {

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool special(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1; // the first '=' outside quotes, or -1
};

// The next logical line from `pos`: leading blanks skipped, quotes spanning
// line ends, a backslash escaping the next character (a line end too), a ';'
// outside quotes ending the line, and one at the start making the rest of the
// physical line a comment. False at the end of the data.
bool readLine(QByteArrayView d, qsizetype &pos, Line &row) {
    const qsizetype n = d.size();
    bool quotes = false;
    row.equals = -1;
    qsizetype start = pos;
    while (start < n && space(d[start]))
        ++start;
    qsizetype i = start;
    while (i < n) {
        const char c = d[i];
        if (!special(c)) {
            ++i;
            continue;
        }
        ++i;
        if (c == '=') {
            if (!quotes && row.equals == -1)
                row.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char c1 = d[i++];
                if (i < n && ((c1 == '\n' && d[i] == '\r') || (c1 == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quotes = !quotes;
        } else { // ';'
            if (i == start + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r')
                    ++i;
                while (i < n && space(d[i]))
                    ++i;
                start = i;
            } else if (!quotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    row.start = start;
    row.end = i;
    return i > start;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A key's name: UTF-8, '\' for '/', %XX and %UXXXX escapes.
QString keyName(QByteArrayView key) {
    const QString text = QString::fromUtf8(key);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == text.size() - 1) {
            name += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (text[i + 1] == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort keyCode = first + digits <= text.size()
                                   ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                   : 0;
        if (!ok) {
            name += QLatin1Char('%');
            ++i;
            continue;
        }
        name += QChar(keyCode);
        i = first + digits;
    }
    return name;
}

void trimTrailingSpaces(QString &s, qsizetype limit) {
    while (s.size() > limit && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t')))
        s.chop(1);
}

// A value's text with its escapes and quotes undone; true, with the items in
// `list`, when commas outside quotes make it a list.
bool readValueText(QByteArrayView s, QString &text, QStringList &list) {
    const qsizetype n = s.size();
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool isList = false;
    bool quoted = false;
    bool betweenQuotes = false;
    qsizetype i = 0;
    auto skipSpaces = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    // An escaped number: hexadecimal after \x, octal after \0..\7.
    auto number = [&](char16_t value, int base) {
        for (;;) {
            const int d = i < n ? hexDigit(s[i]) : -1;
            if (d < 0 || d >= base)
                break;
            value = static_cast<char16_t>(value * base + d);
            ++i;
        }
        text += QChar(value);
        return i < n;
    };

    skipSpaces();
    qsizetype limit = text.size();
    bool trim = true; // trailing blanks go, unless the text ends in an escape
    while (i < n) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= n) {
                trim = false;
                break;
            }
            const char e = s[i++];
            static const char plain[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                            {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                            {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool done = false;
            for (const auto &socketPair : plain) {
                if (e == socketPair[0]) {
                    text += QLatin1Char(socketPair[1]);
                    done = true;
                    break;
                }
            }
            if (!done && e == 'x') {
                if (i >= n) {
                    trim = false;
                    break;
                }
                if (hexDigit(s[i]) >= 0 && !number(0, 16)) {
                    trim = false;
                    break;
                }
            } else if (!done && e >= '0' && e <= '7') {
                if (!number(static_cast<char16_t>(e - '0'), 8)) {
                    trim = false;
                    break;
                }
            } else if (!done && (e == '\n' || e == '\r')) {
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;
            }
            limit = text.size();
        } else if (c == '"') {
            ++i;
            betweenQuotes = true;
            quoted = !quoted;
            if (!quoted) {
                skipSpaces();
                limit = text.size();
            }
        } else if (c == ',' && !quoted) {
            if (!betweenQuotes)
                trimTrailingSpaces(text, limit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            betweenQuotes = false;
            ++i;
            skipSpaces();
            limit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            text += utf8(s.sliced(i, j - i));
            i = j;
        }
    }
    if (trim && !betweenQuotes)
        trimTrailingSpaces(text, limit);
    if (isList)
        list.append(text);
    return isList;
}

// How many arguments @Rect(...) and its kind hold, counted as QSettings does.
qsizetype arguments(const QString &s, qsizetype parenthesis) {
    qsizetype n = 0;
    for (qsizetype i = parenthesis + 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char(')') || s[i] == QLatin1Char(' '))
            ++n;
    }
    return n;
}

IniText::Value asText(QString s) {
    return {true, std::move(s)};
}

// What a single value holds, by the @-prefixes QSettings writes for values
// that are not plain text.
IniText::Value plainValue(const QString &s) {
    const IniText::Value other;
    if (!s.startsWith(QLatin1Char('@')))
        return asText(s);
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@ByteArray(")) || s == QLatin1String("@Invalid()"))
            return other;
        if (s.startsWith(QLatin1String("@String(")))
            return asText(s.sliced(8).chopped(1));
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool data = s.at(1) == QLatin1Char('D');
            QByteArray bytes = QStringView(s).sliced(data ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(data ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            stream >> v;
            switch (v.typeId()) {
            case QMetaType::QString:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                return asText(v.toString());
            case QMetaType::QStringList:
                return asText(v.toStringList().join(QLatin1Char(',')));
            default:
                return other;
            }
        }
        if ((s.startsWith(QLatin1String("@Rect(")) && arguments(s, 5) == 4) ||
            (s.startsWith(QLatin1String("@Size(")) && arguments(s, 5) == 2) ||
            (s.startsWith(QLatin1String("@Point(")) && arguments(s, 6) == 2))
            return other;
    }
    if (s.startsWith(QLatin1String("@@")))
        return asText(s.sliced(1));
    return asText(s);
}

IniText::Value valueOfText(QByteArrayView raw) {
    QString s;
    QStringList list;
    if (!readValueText(raw, s, list))
        return plainValue(s);
    // A list with an item that starts with a single '@' is a list of other
    // values, not of text.
    for (QString &item : list) {
        if (item.startsWith(QLatin1Char('@'))) {
            if (!item.startsWith(QLatin1String("@@")))
                return IniText::Value();
            item.remove(0, 1);
        }
    }
    return asText(list.join(QLatin1Char(',')));
}

bool plainName(const QString &name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
              c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

IniText::IniText(QByteArray bytes) : bytes_(std::move(bytes)) {
    parse();
}

void IniText::parse() {
    values_.clear();
    generalEnd_ = -1;
    const QByteArrayView d(bytes_);
    start_ = d.startsWith("\xef\xbb\xbf") ? 3 : 0;
    qsizetype pos = start_;
    bool general = true; // lines before any section header are [General]'s
    // New values go at the end of the [General] section the file opens with;
    // a file that opens otherwise gets one of its own.
    bool firstRow = true;
    bool inFirstGeneral = false;
    Line row;
    while (readLine(d, pos, row)) {
        const bool first = std::exchange(firstRow, false);
        const QByteArrayView text = d.sliced(row.start, row.end - row.start);
        if (text.startsWith('[')) {
            qsizetype closing = text.indexOf(']');
            if (closing < 0)
                closing = text.size();
            general = text.first(closing).sliced(1).trimmed().compare("general",
                                                                      Qt::CaseInsensitive) == 0;
            inFirstGeneral = first && general;
            if (inFirstGeneral)
                generalEnd_ = row.end;
            continue;
        }
        if (inFirstGeneral)
            generalEnd_ = row.end;
        if (!general || row.equals < 0)
            continue;
        const QString name = keyName(d.sliced(row.start, row.equals - row.start).trimmed());
        if (name.contains(QLatin1Char('/')))
            continue; // a value of a subgroup
        values_.insert(name, Place{row.equals + 1, row.end});
    }
}

std::optional<QString> IniText::storedName(const QString &name) const {
    if (values_.contains(name))
        return name;
    for (auto it = values_.keyBegin(); it != values_.keyEnd(); ++it) {
        if (it->compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return std::nullopt;
}

std::optional<IniText::Value> IniText::value(const QString &name) const {
    const auto it = values_.constFind(name);
    if (it == values_.cend())
        return std::nullopt;
    return valueOfText(QByteArrayView(bytes_).sliced(it->start, it->end - it->start));
}

bool IniText::set(const QString &name, std::int32_t value) {
    const QByteArray number = QByteArray::number(value);
    const auto it = values_.constFind(name);
    if (it != values_.cend()) {
        // The value's text gives way to the number; the blanks around it and
        // whatever follows on the line, such as a comment, stay.
        qsizetype start = it->start;
        qsizetype end = it->end;
        while (start < end && (bytes_.at(start) == ' ' || bytes_.at(start) == '\t'))
            ++start;
        while (end > start && (bytes_.at(end - 1) == ' ' || bytes_.at(end - 1) == '\t'))
            --end;
        const QByteArray before = bytes_;
        bytes_.replace(start, end - start, number);
        parse();
        if (this->value(name).has_value() && this->value(name)->text == QString::number(value))
            return true;
        bytes_ = before;
        parse();
        return false;
    }
    if (!plainName(name))
        return false;
    const QByteArray entry = name.toLatin1() + '=' + number;
    if (generalEnd_ >= 0) {
        // After the section's last line, and past a comment that ends it.
        qsizetype end = generalEnd_;
        if (end < bytes_.size() && bytes_.at(end) == ';') {
            while (end < bytes_.size() && bytes_.at(end) != '\n' && bytes_.at(end) != '\r')
                ++end;
        }
        if (insert(end, '\n' + entry, name, value))
            return true;
    }
    // A section of its own at the very start is always read as written.
    return insert(start_, "[General]\n" + entry + '\n', name, value);
}

bool IniText::insert(qsizetype position, const QByteArray &text, const QString &name,
                     std::int32_t value) {
    const QByteArray before = bytes_;
    bytes_.insert(position, text);
    parse();
    const auto current = this->value(name);
    if (current && current->text == QString::number(value))
        return true;
    bytes_ = before;
    parse();
    return false;
}

} // namespace mv
