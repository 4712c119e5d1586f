// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_table.h"

#include <stdexcept>

namespace mv {

TextTable::TextTable(int columns, int rows)
    : columns_(columns), rows_(rows),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

std::size_t TextTable::position(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        throw std::out_of_range("text table cell out of range");
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
}

const QString &TextTable::cell(int column, int row) const {
    return cells_[position(column, row)];
}

void TextTable::write(int column, int row, const QString &text) {
    cells_[position(column, row)] = text;
}

void TextTable::clear() {
    for (QString &c : cells_)
        c.clear();
}

} // namespace mv
