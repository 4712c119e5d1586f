// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace mv {

// Draws a flag list's picture cell: the row's flag centred in the cell,
// straight from the flag sheet, over the cell's usual background.
class FlagCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
               const QModelIndex &index) const override;
};

} // namespace mv
