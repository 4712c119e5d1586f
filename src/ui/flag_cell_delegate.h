// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace mv {

// Draws a flag list's picture cell: the row's flag centred in the cell, from
// the picture list img2, over the cell's usual background, which shows
// through the margins of a flag that is not 3:2 (white, or the selection).
class FlagCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace mv
