// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ini_text.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <utility>

namespace mv {

namespace {

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

bool lineEnd(char c) {
    return c == '\n' || c == '\r';
}

// One logical line of the file: where it starts and ends, and its first '='
// outside quotes.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

// Reads logical lines as QSettings does: leading blanks and empty lines
// skipped, quotes spanning line ends, a backslash escaping the next character
// (a line end too), a ';' outside quotes ending the line, and one at the
// start making the rest of the physical line a comment.
class LineReader {
public:
    explicit LineReader(QByteArrayView data, qsizetype from) : d_(data), i_(from) {}

    // False at the end of the data.
    bool next(Line &row) {
        start_ = i_;
        while (start_ < d_.size() && space(d_[start_]))
            ++start_;
        i_ = start_;
        quotes_ = false;
        equals_ = -1;
        while (i_ < d_.size() && !passed(d_[i_++])) {
        }
        row = {start_, i_, equals_};
        return i_ > start_;
    }

private:
    // The character just passed; true when it ends the line, which then ends
    // before it.
    bool passed(char c) {
        switch (c) {
        case '=':
            if (!quotes_ && equals_ < 0)
                equals_ = i_ - 1;
            return false;
        case '\n':
        case '\r':
        case ';':
            return lineBreak(c);
        case '\\':
            escaped();
            return false;
        case '"':
            quotes_ = !quotes_;
            return false;
        default:
            return false;
        }
    }

    bool lineBreak(char c) {
        if (i_ == start_ + 1) { // at the start of the line
            if (c == ';')
                skipComment();
            else
                ++start_;
            return false;
        }
        if (quotes_)
            return false;
        --i_;
        return true;
    }

    void skipComment() {
        while (i_ < d_.size() && !lineEnd(d_[i_]))
            ++i_;
        while (i_ < d_.size() && space(d_[i_]))
            ++i_;
        start_ = i_;
    }

    // The character after a backslash, with the second half of a CR LF or
    // LF CR pair.
    void escaped() {
        if (i_ >= d_.size())
            return;
        const char c = d_[i_++];
        if (i_ < d_.size() && lineEnd(c) && lineEnd(d_[i_]) && d_[i_] != c)
            ++i_;
    }

    QByteArrayView d_;
    qsizetype i_;
    qsizetype start_ = 0;
    bool quotes_ = false;
    qsizetype equals_ = -1;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What a one-character escape such as \n stands for; 0 for none.
char simpleEscape(char e) {
    static const char escapePairs[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto &pair : escapePairs) {
        if (e == pair[0])
            return pair[1];
    }
    return 0;
}

// A value's text as QSettings reads a single value: leading blanks skipped,
// quotes removed, escapes undone, and trailing blanks dropped unless quotes
// or an escape keep them.
class ValueReader {
public:
    explicit ValueReader(QByteArrayView s) : s_(s) {}

    QString text() {
        skipBlanks();
        bool trim = true;
        while (i_ < s_.size() && trim) {
            const char c = s_[i_];
            if (c == '\\')
                trim = escape();
            else if (c == '"')
                quote();
            else
                plainRun();
        }
        if (trim && !sawQuote_) {
            while (text_.size() > kept_ && (text_.back() == u' ' || text_.back() == u'\t'))
                text_.chop(1);
        }
        return text_;
    }

private:
    void skipBlanks() {
        while (i_ < s_.size() && blank(s_[i_]))
            ++i_;
    }

    // False when the text ends within the escape, which keeps every blank.
    bool escape() {
        if (++i_ >= s_.size())
            return false;
        const char e = s_[i_++];
        if (const char plain = simpleEscape(e)) {
            text_ += QLatin1Char(plain);
        } else if (e == 'x') {
            if (i_ >= s_.size() || (hexDigit(s_[i_]) >= 0 && !number(0, 16)))
                return false;
        } else if (e >= '0' && e <= '7') {
            if (!number(static_cast<char16_t>(e - '0'), 8))
                return false;
        } else if (lineEnd(e) && i_ < s_.size() && lineEnd(s_[i_]) && s_[i_] != e) {
            ++i_;
        }
        kept_ = text_.size();
        return true;
    }

    // The digits of an escaped number in `base` after its first; false when
    // they run to the end of the text.
    bool number(char16_t value, int base) {
        for (int d; i_ < s_.size() && (d = hexDigit(s_[i_])) >= 0 && d < base; ++i_)
            value = static_cast<char16_t>(value * base + d);
        text_ += QChar(value);
        return i_ < s_.size();
    }

    void quote() {
        ++i_;
        sawQuote_ = true;
        quoted_ = !quoted_;
        if (!quoted_) {
            skipBlanks();
            kept_ = text_.size();
        }
    }

    void plainRun() {
        qsizetype j = i_ + 1;
        while (j < s_.size() && s_[j] != '\\' && s_[j] != '"')
            ++j;
        const QByteArrayView run = s_.sliced(i_, j - i_);
        sawListComma_ = sawListComma_ || (!quoted_ && run.contains(','));
        text_ += utf8_(run);
        i_ = j;
    }

public:
    bool sawListComma() const { return sawListComma_; }

private:
    QByteArrayView s_;
    qsizetype i_ = 0;
    QString text_;
    qsizetype kept_ = 0; // the text up to here keeps its trailing blanks
    bool quoted_ = false;
    bool sawQuote_ = false;
    bool sawListComma_ = false;
    QStringDecoder utf8_{QStringDecoder::Utf8};
};

bool plainName(const QString &name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
              c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

// Whether a section header names [General].
bool isGeneral(QByteArrayView header) {
    qsizetype closing = header.indexOf(']');
    if (closing < 0)
        closing = header.size();
    return header.first(closing).sliced(1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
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
    LineReader lines(d, start_);
    bool general = true; // lines before any section header are [General]'s
    // New values go at the end of the [General] section the file opens with;
    // a file that opens otherwise gets one of its own.
    bool firstRow = true;
    bool inFirstGeneral = false;
    Line row;
    while (lines.next(row)) {
        const bool first = std::exchange(firstRow, false);
        const QByteArrayView text = d.sliced(row.start, row.end - row.start);
        if (text.startsWith('[')) {
            general = isGeneral(text);
            inFirstGeneral = first && general;
        }
        if (inFirstGeneral)
            generalEnd_ = row.end;
        if (!general || row.equals < 0 || text.startsWith('['))
            continue;
        // Keys keep their %-escapes: the names this program stores have none.
        const QString name =
            QString::fromUtf8(d.sliced(row.start, row.equals - row.start).trimmed());
        if (!name.contains(u'\\') && !name.contains(u'/')) // not a value of a subgroup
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

std::optional<QString> IniText::value(const QString &name) const {
    const auto it = values_.constFind(name);
    if (it == values_.cend())
        return std::nullopt;
    ValueReader reader(QByteArrayView(bytes_).sliced(it->start, it->end - it->start));
    const QString text = reader.text();
    return reader.sawListComma() ? std::nullopt : std::optional(text);
}

bool IniText::set(const QString &name, std::int32_t value) {
    const QByteArray number = QByteArray::number(value);
    const auto it = values_.constFind(name);
    if (it != values_.cend()) {
        // The value's text gives way to the number; the blanks around it and
        // whatever follows on the line, such as a comment, stay.
        qsizetype start = it->start;
        qsizetype end = it->end;
        while (start < end && blank(bytes_.at(start)))
            ++start;
        while (end > start && blank(bytes_.at(end - 1)))
            --end;
        return edit(start, end - start, number, name, value);
    }
    if (!plainName(name))
        return false;
    const QByteArray entry = name.toLatin1() + '=' + number;
    if (generalEnd_ >= 0 && edit(endOfGeneral(), 0, '\n' + entry, name, value))
        return true;
    // A section of its own at the very start is always read as written.
    return edit(start_, 0, "[General]\n" + entry + '\n', name, value);
}

// After the last line of the [General] section the file opens with, and past
// a comment that ends it.
qsizetype IniText::endOfGeneral() const {
    qsizetype end = generalEnd_;
    if (end < bytes_.size() && bytes_.at(end) == ';') {
        while (end < bytes_.size() && !lineEnd(bytes_.at(end)))
            ++end;
    }
    return end;
}

bool IniText::edit(qsizetype position, qsizetype length, const QByteArray &text,
                   const QString &name, std::int32_t value) {
    const QByteArray before = bytes_;
    bytes_.replace(position, length, text);
    parse();
    if (this->value(name) == QString::number(value))
        return true;
    bytes_ = before;
    parse();
    return false;
}

} // namespace mv
