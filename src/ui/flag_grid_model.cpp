// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_grid_model.h"

namespace mv {

namespace {

// Arial at 12 points, 16 pixels at the 96 dots per inch the windows are laid
// out for, so the names keep their size beside the pixel-sized Tahoma whatever
// the screen's setting. Where Arial is missing, fontconfig gives a
// metric-compatible face (Liberation Sans).
QFont fonteDosNomes() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(16);
    return fonte;
}

} // namespace

FlagGridModel::FlagGridModel(const QStringList &textos, QObject *parent)
    : QAbstractTableModel(parent), narrowing_(textos), linhas_(narrowing_.emVista()),
      fonteNome_(fonteDosNomes()) {}

int FlagGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int FlagGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FlagGridModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int linha = linhas_[static_cast<std::size_t>(index.row())];
    if (role == PaisRole)
        return narrowing_.indice(linha);
    if (index.column() == ColunaBandeira) {
        // The delegate draws the flag and the cell has no text, but a screen
        // reader names it after its country, whose name is beside it anyway.
        if (role == Qt::AccessibleTextRole)
            return narrowing_.texto(linha).trimmed();
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return narrowing_.texto(linha);
    case Qt::FontRole:
        return fonteNome_;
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

void FlagGridModel::NarrowDown(const QString &texto) {
    narrowing_.NarrowDown(texto);
    acompanhar();
}

// Both lists are ascending. The rows that left go first, by runs from the
// last one back, so the positions still to be removed do not move; then the
// rows that came back go in, by runs from the first one on.
void FlagGridModel::acompanhar() {
    const std::vector<int> &nova = narrowing_.emVista();

    std::vector<std::pair<int, int>> saem; // first and last position of each run
    std::size_t j = 0;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        while (j < nova.size() && nova[j] < linhas_[i])
            ++j;
        if (j < nova.size() && nova[j] == linhas_[i])
            continue;
        const int pos = static_cast<int>(i);
        if (!saem.empty() && saem.back().second == pos - 1)
            saem.back().second = pos;
        else
            saem.emplace_back(pos, pos);
    }
    for (auto run = saem.rbegin(); run != saem.rend(); ++run) {
        beginRemoveRows(QModelIndex(), run->first, run->second);
        linhas_.erase(linhas_.begin() + run->first, linhas_.begin() + run->second + 1);
        endRemoveRows();
    }

    // Now linhas_ holds the rows kept, which stand in nova in the same order.
    for (std::size_t k = 0; k < nova.size();) {
        if (k < linhas_.size() && linhas_[k] == nova[k]) {
            ++k;
            continue;
        }
        std::size_t fim = k;
        while (fim < nova.size() && !(k < linhas_.size() && linhas_[k] == nova[fim]))
            ++fim;
        beginInsertRows(QModelIndex(), static_cast<int>(k), static_cast<int>(fim) - 1);
        linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(k),
                       nova.begin() + static_cast<std::ptrdiff_t>(k),
                       nova.begin() + static_cast<std::ptrdiff_t>(fim));
        endInsertRows();
        k = fim;
    }
}

} // namespace mv
