// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace mv {

// The text in capitals as the filter compares it: each character to its
// single capital, a surrogate pair being one character. A character whose
// capital is not a single character of the same length (ß, the ligature ﬁ)
// stays as it is, so the text keeps its length.
QString inCapitals(const QString &text);

// The flag list's name cell text for a country's name: two spaces, then the name.
QString listCellText(const QString &name);
// The name cell texts of the whole catalogue, in catalogue order: what the
// flag list is filled with.
QStringList catalogueCellTexts();

// The flag list's rows in name order and the narrowing of the rows in view by
// the text of the filter box.
//
// Rows are numbered by their place in name order: row 0 holds the first name.
// Each row keeps the index its text had in the list it was filled from (the
// country index), so a flag never parts from its name. The rows in view are a
// vector of row numbers in ascending order, hence always in name order.
class Narrowing {
public:
    // What one filter level took out of view, and the text it was made for.
    struct Level {
        QString text;
        std::vector<int> removed; // ascending
    };

    // texts[i] is the name cell text of entry i. The rows are sorted by these
    // texts, UTF-16 code unit by code unit; the names are put in capitals here,
    // once, so that a keystroke only compares.
    explicit Narrowing(const QStringList &texts);

    int rows() const { return static_cast<int>(indices_.size()); }
    // The index in the fill list of the entry shown at `row`.
    int index(int row) const { return indices_[static_cast<std::size_t>(row)]; }
    // The name cell text of `row`, as given at the fill.
    const QString &text(int row) const { return texts_[static_cast<std::size_t>(row)]; }

    const std::vector<int> &inView() const { return inView_; }
    const QString &appliedFilter() const { return filter_; }
    const std::vector<Level> &levels() const { return levels_; }

    // Brings the rows in view to the filter text `text`, the whole text of the
    // filter box after a change.
    void NarrowDown(const QString &text);

private:
    void showAll();
    void redo(const QString &text);
    void makeLevel(const QString &text);
    void popLevel();

    std::vector<int> indices_;
    std::vector<QString> texts_;
    std::vector<QString> capitals_; // trimmed names in capitals, by row
    qsizetype longestName_ = 0;     // length of the longest name in capitals

    std::vector<int> inView_;
    std::vector<int> scratch_; // reused by merges, so a keystroke rarely allocates
    QString filter_;
    std::vector<Level> levels_;
};

} // namespace mv
