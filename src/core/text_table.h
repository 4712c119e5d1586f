// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <vector>

namespace mv {

// A fixed grid of text cells addressed by column, then row; every cell is
// empty until written.
class TextTable {
public:
    TextTable(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    const QString &cell(int column, int row) const;
    void write(int column, int row, const QString &text);
    void clear();

private:
    std::size_t position(int column, int row) const;

    int columns_;
    int rows_;
    std::vector<QString> cells_;
};

} // namespace mv
