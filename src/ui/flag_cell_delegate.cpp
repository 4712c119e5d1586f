// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_cell_delegate.h"

#include "flag_grid_model.h"
#include "flag_pictures.h"

#include <QApplication>
#include <QPainter>

namespace mv {

void FlagCellDelegate::paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
                             const QModelIndex &index) const {
    if (index.column() != FlagGridModel::ColunaBandeira) {
        QStyledItemDelegate::paint(pintor, opcao, index);
        return;
    }
    QStyleOptionViewItem celula = opcao;
    initStyleOption(&celula, index);
    const QWidget *vista = opcao.widget;
    QStyle *estilo = vista ? vista->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &celula, pintor, vista);
    FlagPictures::img2().desenhar(*pintor, opcao.rect, index.data(FlagGridModel::PaisRole).toInt());
}

} // namespace mv
