// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace mv {

// The text in capitals as the filter compares it: each character to its
// single capital, a surrogate pair being one character. A character whose
// capital is not a single character of the same length (ß, the ligature ﬁ)
// stays as it is, so the text keeps its length.
QString emMaiusculas(const QString &texto);

// The flag list's rows in name order and the narrowing of the rows in view by
// the text of the filter box.
//
// Rows are numbered by their place in name order: row 0 holds the first name.
// Each row keeps the index its text had in the list it was filled from (the
// country index), so a flag never parts from its name. The rows in view are a
// vector of row numbers in ascending order, hence always in name order.
class Narrowing {
public:
    // What one filter level took out of view, and the text it was made for.
    struct Nivel {
        QString texto;
        std::vector<int> retiradas; // ascending
    };

    // textos[i] is the name cell text of entry i. The rows are sorted by these
    // texts, UTF-16 code unit by code unit; the names are put in capitals here,
    // once, so that a keystroke only compares.
    explicit Narrowing(const QStringList &textos);

    int linhas() const { return static_cast<int>(indices_.size()); }
    // The index in the fill list of the entry shown at row linha.
    int indice(int linha) const { return indices_[static_cast<std::size_t>(linha)]; }
    // The name cell text of row linha, as given at the fill.
    const QString &texto(int linha) const { return textos_[static_cast<std::size_t>(linha)]; }

    const std::vector<int> &emVista() const { return emVista_; }
    const QString &filtroAplicado() const { return filtro_; }
    const std::vector<Nivel> &niveis() const { return niveis_; }

    // Brings the rows in view to the filter text texto, the whole text of the
    // filter box after a change.
    void NarrowDown(const QString &texto);

private:
    void mostrarTodas();
    void refazer(const QString &texto);
    void fazerNivel(const QString &texto);
    void tirarNivel();

    std::vector<int> indices_;
    std::vector<QString> textos_;
    std::vector<QString> maiusculas_; // trimmed names in capitals, by row
    qsizetype maiorNome_ = 0;         // length of the longest name in capitals

    std::vector<int> emVista_;
    std::vector<int> auxiliar_; // reused by merges, so a keystroke rarely allocates
    QString filtro_;
    std::vector<Nivel> niveis_;
};

} // namespace mv
