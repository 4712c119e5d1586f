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
    TextTable(int colunas, int linhas);

    int colunas() const { return colunas_; }
    int linhas() const { return linhas_; }

    const QString &celula(int coluna, int linha) const;
    void escrever(int coluna, int linha, const QString &texto);
    void limpar();

private:
    std::size_t posicao(int coluna, int linha) const;

    int colunas_;
    int linhas_;
    std::vector<QString> celulas_;
};

} // namespace mv
