// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_table.h"

#include <stdexcept>

namespace mv {

TextTable::TextTable(int colunas, int linhas)
    : colunas_(colunas), linhas_(linhas),
      celulas_(static_cast<std::size_t>(colunas) * static_cast<std::size_t>(linhas)) {}

std::size_t TextTable::posicao(int coluna, int linha) const {
    if (coluna < 0 || coluna >= colunas_ || linha < 0 || linha >= linhas_)
        throw std::out_of_range("text table cell out of range");
    return static_cast<std::size_t>(linha) * static_cast<std::size_t>(colunas_) +
           static_cast<std::size_t>(coluna);
}

const QString &TextTable::celula(int coluna, int linha) const {
    return celulas_[posicao(coluna, linha)];
}

void TextTable::escrever(int coluna, int linha, const QString &texto) {
    celulas_[posicao(coluna, linha)] = texto;
}

void TextTable::limpar() {
    for (QString &c : celulas_)
        c.clear();
}

} // namespace mv
