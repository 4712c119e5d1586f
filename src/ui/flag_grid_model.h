// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "narrowing.h"

#include <QAbstractTableModel>
#include <QFont>

#include <vector>

namespace mv {

// The flag list's grid: one row per country in view, in name order, with the
// flag in column 0 and the name cell in column 1. The rows come from the
// narrowing; each change of the filter reaches the view as the exact runs of
// rows that left or came back, so selection and scroll position survive it.
class FlagGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FlagColumn = 0;
    static constexpr int NameColumn = 1;
    // The country index of a row, in both its cells: the flag that row draws.
    static constexpr int CountryRole = Qt::UserRole;

    // texts[i] is the name cell text of country i; the rows are sorted here.
    explicit FlagGridModel(const QStringList &texts, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Narrows the rows to the filter text `text`, the whole text of the box.
    void NarrowDown(const QString &text);

private:
    void follow();

    Narrowing narrowing_;
    std::vector<int> rows_; // the rows the views were told of, in order
    QFont nameFont_;
};

} // namespace mv
