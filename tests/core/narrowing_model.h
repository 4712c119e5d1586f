// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A plain model of the flag list's filter, written straight from its rules
// for the tests and the fuzzer to check the real one against: a flag per row
// for "in view", a stack of levels with the rows each took out, and names put
// in capitals again at every comparison.

#include "catalogue.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace mv::test {

inline std::u16string u16(const QString &s) {
    return s.toStdU16String();
}

inline qsizetype last(const QString &s) {
    const qsizetype n = s.size();
    return n >= 2 && s.at(n - 1).isLowSurrogate() && s.at(n - 2).isHighSurrogate() ? 2 : 1;
}

// Capitals one character to one character: a surrogate pair is one
// character, and one whose capital is not one character of its own length
// (ß, ﬁ) stays as it is.
inline std::u16string capitals(const QString &s) {
    const std::u16string u = u16(s);
    std::u16string r;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const bool surrogatePair =
            QChar::isHighSurrogate(u[i]) && i + 1 < u.size() && QChar::isLowSurrogate(u[i + 1]);
        const char32_t c = surrogatePair ? QChar::surrogateToUcs4(u[i], u[i + 1]) : char32_t(u[i]);
        const char32_t m = QChar::toUpper(c);
        if (QChar::requiresSurrogates(m) != surrogatePair)
            r.append(u, i, surrogatePair ? 2 : 1);
        else if (surrogatePair)
            r.append({QChar::highSurrogate(m), QChar::lowSurrogate(m)});
        else
            r.push_back(char16_t(m));
        i += surrogatePair ? 1 : 0;
    }
    return r;
}

class NarrowingModel {
public:
    explicit NarrowingModel(const QStringList &texts) {
        for (int i = 0; i < texts.size(); ++i)
            rows_.push_back({u16(texts.at(i)), i});
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Line &a, const Line &b) { return a.text < b.text; });
        visible_.assign(rows_.size(), true);
    }

    void change(const QString &t) {
        const bool grew = !p_.isEmpty() && t.size() > p_.size() && t.chopped(last(t)) == p_;
        const bool shortened = !t.isEmpty() && p_.size() > t.size() && p_.chopped(last(p_)) == t;
        if (t.isEmpty()) {
            stack_.clear();
            visible_.assign(rows_.size(), true);
        } else if (grew) {
            level(t);
        } else if (shortened && stack_.size() > 1) {
            for (std::size_t r : stack_.back())
                visible_[r] = true;
            stack_.pop_back();
        } else {
            stack_.clear();
            visible_.assign(rows_.size(), true);
            level(t);
        }
        p_ = t;
    }

    std::vector<int> inView() const {
        std::vector<int> v;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (visible_[r])
                v.push_back(static_cast<int>(r));
        return v;
    }
    int index(std::size_t r) const { return rows_[r].index; }

private:
    struct Line {
        std::u16string text;
        int index;
    };

    void level(const QString &t) {
        const std::u16string target = capitals(t);
        std::vector<std::size_t> removedRows;
        std::size_t first = rows_.size();
        bool someStay = false;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            if (!visible_[r])
                continue;
            first = std::min(first, r);
            const std::u16string name =
                capitals(QString::fromStdU16String(rows_[r].text).trimmed());
            if (std::search(name.begin(), name.end(), target.begin(), target.end()) == name.end())
                removedRows.push_back(r);
            else
                someStay = true;
        }
        if (!someStay)
            removedRows.erase(std::find(removedRows.begin(), removedRows.end(), first));
        for (std::size_t r : removedRows)
            visible_[r] = false;
        stack_.push_back(removedRows);
    }

    std::vector<Line> rows_;
    std::vector<bool> visible_;
    std::vector<std::vector<std::size_t>> stack_;
    QString p_;
};

} // namespace mv::test
