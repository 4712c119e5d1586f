// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_grid_model.h"

namespace mv {

namespace {

// Arial at 12 points, 16 pixels at the 96 dots per inch the windows are laid
// out for, so the names keep their size beside the pixel-sized Tahoma whatever
// the screen's setting. Where Arial is missing, fontconfig gives a
// metric-compatible face (Liberation Sans).
QFont namesFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    return font;
}

} // namespace

FlagGridModel::FlagGridModel(const QStringList &texts, QObject *parent)
    : QAbstractTableModel(parent), narrowing_(texts), rows_(narrowing_.inView()),
      nameFont_(namesFont()) {}

int FlagGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlagGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FlagGridModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = rows_[static_cast<std::size_t>(index.row())];
    if (role == CountryRole)
        return narrowing_.index(row);
    if (index.column() == FlagColumn) {
        // The delegate draws the flag and the cell has no text, but a screen
        // reader names it after its country, whose name is beside it anyway.
        if (role == Qt::AccessibleTextRole)
            return narrowing_.text(row).trimmed();
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return narrowing_.text(row);
    case Qt::FontRole:
        return nameFont_;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags FlagGridModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void FlagGridModel::NarrowDown(const QString &text) {
    narrowing_.NarrowDown(text);
    follow();
}

// Both lists are ascending. The rows that left go first, by runs from the
// last one back, so the positions still to be removed do not move; then the
// rows that came back go in, by runs from the first one on.
void FlagGridModel::follow() {
    const std::vector<int> &nowInView = narrowing_.inView();

    std::vector<std::pair<int, int>> leaving; // first and last position of each run
    std::size_t j = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        while (j < nowInView.size() && nowInView[j] < rows_[i])
            ++j;
        if (j < nowInView.size() && nowInView[j] == rows_[i])
            continue;
        const int pos = static_cast<int>(i);
        if (!leaving.empty() && leaving.back().second == pos - 1)
            leaving.back().second = pos;
        else
            leaving.emplace_back(pos, pos);
    }
    for (auto run = leaving.rbegin(); run != leaving.rend(); ++run) {
        beginRemoveRows(QModelIndex(), run->first, run->second);
        rows_.erase(rows_.begin() + run->first, rows_.begin() + run->second + 1);
        endRemoveRows();
    }

    // Now rows_ holds the rows kept, which stand in nowInView in the same order.
    for (std::size_t k = 0; k < nowInView.size();) {
        if (k < rows_.size() && rows_[k] == nowInView[k]) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < nowInView.size() && !(k < rows_.size() && rows_[k] == nowInView[end]))
            ++end;
        beginInsertRows(QModelIndex(), static_cast<int>(k), static_cast<int>(end) - 1);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(k),
                     nowInView.begin() + static_cast<std::ptrdiff_t>(k),
                     nowInView.begin() + static_cast<std::ptrdiff_t>(end));
        endInsertRows();
        k = end;
    }
}

} // namespace mv
