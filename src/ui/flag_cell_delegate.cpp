// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_cell_delegate.h"

#include "flag_grid_model.h"
#include "flag_pictures.h"

#include <QApplication>
#include <QPainter>

namespace mv {

void FlagCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
    if (index.column() != FlagGridModel::FlagColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    FlagPictures::img2().draw(*painter, option.rect,
                              index.data(FlagGridModel::CountryRole).toInt());
}

} // namespace mv
