// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "narrowing.h"

#include "catalogue.h"

#include <algorithm>
#include <numeric>

namespace mv {

QString listCellText(const QString &name) {
    return QStringLiteral("  ") + name;
}

QStringList catalogueCellTexts() {
    QStringList texts;
    texts.reserve(NumPaises);
    for (int i = 0; i < NumPaises; ++i)
        texts << listCellText(countryName(i));
    return texts;
}

namespace {

// Order by UTF-16 code units, with no case, accent or locale folding.
bool before(const QString &a, const QString &b) {
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                        b.utf16() + b.size());
}

// Code units of the last character of s: a surrogate pair is one character,
// as the filter box deletes it with one Backspace.
qsizetype lastCharacter(const QString &s) {
    const qsizetype n = s.size();
    if (n >= 2 && s.at(n - 1).isLowSurrogate() && s.at(n - 2).isHighSurrogate())
        return 2;
    return 1;
}

// Whether longer is shorter with one more character at its end.
bool oneMore(const QString &shorter, const QString &longer) {
    return longer.size() > shorter.size() &&
           longer.size() - shorter.size() == lastCharacter(longer) && longer.startsWith(shorter);
}

} // namespace

QString inCapitals(const QString &text) {
    QString capitals(text);
    char16_t *c = reinterpret_cast<char16_t *>(capitals.data());
    const qsizetype n = capitals.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(c[i]) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) {
            const char32_t capital = QChar::toUpper(QChar::surrogateToUcs4(c[i], c[i + 1]));
            if (QChar::requiresSurrogates(capital)) {
                c[i] = QChar::highSurrogate(capital);
                c[i + 1] = QChar::lowSurrogate(capital);
            }
            ++i;
        } else {
            // A lone surrogate maps to itself.
            const char32_t capital = QChar::toUpper(char32_t(c[i]));
            if (!QChar::requiresSurrogates(capital))
                c[i] = char16_t(capital);
        }
    }
    return capitals;
}

Narrowing::Narrowing(const QStringList &texts) {
    const auto n = static_cast<std::size_t>(texts.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that equal texts (never in the catalogue) keep their fill order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(texts.at(a), texts.at(b)); });

    indices_ = std::move(order);
    texts_.reserve(n);
    capitals_.reserve(n);
    for (int i : indices_) {
        texts_.push_back(texts.at(i));
        capitals_.push_back(inCapitals(texts.at(i).trimmed()));
        longestName_ = std::max(longestName_, capitals_.back().size());
    }
    showAll();
}

void Narrowing::NarrowDown(const QString &text) {
    if (text.isEmpty()) {
        levels_.clear();
        showAll();
    } else if (!filter_.isEmpty() && oneMore(filter_, text)) {
        makeLevel(text);
    } else if (oneMore(text, filter_)) {
        // Removing the only level would show every row under a text that is
        // still in the box; match that text instead, as a paste would.
        if (levels_.size() > 1)
            popLevel();
        else
            redo(text);
    } else {
        redo(text);
    }
    filter_ = text;
}

void Narrowing::showAll() {
    inView_.resize(indices_.size());
    std::iota(inView_.begin(), inView_.end(), 0);
}

void Narrowing::redo(const QString &text) {
    levels_.clear();
    showAll();
    makeLevel(text);
}

void Narrowing::makeLevel(const QString &text) {
    Level level{text, {}};
    // Capitals keep the text's length, so a text longer than the longest name
    // cannot match and is not put in capitals: a huge paste costs no more
    // than a comparison.
    auto stay = inView_.begin();
    if (text.size() <= longestName_) {
        const QString target = inCapitals(text);
        for (int row : inView_) {
            // Every character is literal; contains() knows no pattern syntax.
            if (capitals_[static_cast<std::size_t>(row)].contains(target))
                *stay++ = row;
            else
                level.removed.push_back(row);
        }
    } else {
        level.removed = inView_; // longer than every name: nothing can match
    }
    if (stay == inView_.begin() && !level.removed.empty()) {
        // The list is never empty: the first row in view stays.
        *stay++ = level.removed.front();
        level.removed.erase(level.removed.begin());
    }
    inView_.erase(stay, inView_.end());
    levels_.push_back(std::move(level));
}

void Narrowing::popLevel() {
    const std::vector<int> &comingBack = levels_.back().removed;
    scratch_.clear();
    scratch_.reserve(inView_.size() + comingBack.size());
    std::merge(inView_.begin(), inView_.end(), comingBack.begin(), comingBack.end(),
               std::back_inserter(scratch_));
    inView_.swap(scratch_);
    levels_.pop_back();
}

} // namespace mv
