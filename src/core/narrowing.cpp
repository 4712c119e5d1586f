// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "narrowing.h"

#include <algorithm>
#include <numeric>

namespace mv {

namespace {

// Order by UTF-16 code units, with no case, accent or locale folding.
bool antes(const QString &a, const QString &b) {
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                        b.utf16() + b.size());
}

// Code units of the last character of s: a surrogate pair is one character,
// as the filter box deletes it with one Backspace.
qsizetype ultimoCaracter(const QString &s) {
    const qsizetype n = s.size();
    if (n >= 2 && s.at(n - 1).isLowSurrogate() && s.at(n - 2).isHighSurrogate())
        return 2;
    return 1;
}

// Whether longo is curto with one more character at its end.
bool umAMais(const QString &curto, const QString &longo) {
    return longo.size() > curto.size() && longo.size() - curto.size() == ultimoCaracter(longo) &&
           longo.startsWith(curto);
}

} // namespace

QString emMaiusculas(const QString &texto) {
    QString maiusculas(texto);
    char16_t *c = reinterpret_cast<char16_t *>(maiusculas.data());
    const qsizetype n = maiusculas.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(c[i]) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) {
            const char32_t capital = QChar::toUpper(QChar::surrogateToUcs4(c[i], c[i + 1]));
            if (QChar::requiresSurrogates(capital)) {
                c[i] = QChar::highSurrogate(capital);
                c[i + 1] = QChar::lowSurrogate(capital);
            }
            ++i;
        } else {
            // A lone surrogate maps to itself.
            const char32_t capital = QChar::toUpper(char32_t(c[i]));
            if (!QChar::requiresSurrogates(capital))
                c[i] = char16_t(capital);
        }
    }
    return maiusculas;
}

Narrowing::Narrowing(const QStringList &textos) {
    const auto n = static_cast<std::size_t>(textos.size());
    std::vector<int> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0);
    // Stable, so that equal texts (never in the catalogue) keep their fill order.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int a, int b) { return antes(textos.at(a), textos.at(b)); });

    indices_ = std::move(ordem);
    textos_.reserve(n);
    maiusculas_.reserve(n);
    for (int i : indices_) {
        textos_.push_back(textos.at(i));
        maiusculas_.push_back(emMaiusculas(textos.at(i).trimmed()));
        maiorNome_ = std::max(maiorNome_, maiusculas_.back().size());
    }
    mostrarTodas();
}

void Narrowing::NarrowDown(const QString &texto) {
    if (texto.isEmpty()) {
        niveis_.clear();
        mostrarTodas();
    } else if (!filtro_.isEmpty() && umAMais(filtro_, texto)) {
        fazerNivel(texto);
    } else if (umAMais(texto, filtro_)) {
        // Removing the only level would show every row under a text that is
        // still in the box; match that text instead, as a paste would.
        if (niveis_.size() > 1)
            tirarNivel();
        else
            refazer(texto);
    } else {
        refazer(texto);
    }
    filtro_ = texto;
}

void Narrowing::mostrarTodas() {
    emVista_.resize(indices_.size());
    std::iota(emVista_.begin(), emVista_.end(), 0);
}

void Narrowing::refazer(const QString &texto) {
    niveis_.clear();
    mostrarTodas();
    fazerNivel(texto);
}

void Narrowing::fazerNivel(const QString &texto) {
    Nivel nivel{texto, {}};
    // Capitals keep the text's length, so a text longer than the longest name
    // cannot match and is not put in capitals: a huge paste costs no more
    // than a comparison.
    auto ficam = emVista_.begin();
    if (texto.size() <= maiorNome_) {
        const QString alvo = emMaiusculas(texto);
        for (int linha : emVista_) {
            // Every character is literal; contains() knows no pattern syntax.
            if (maiusculas_[static_cast<std::size_t>(linha)].contains(alvo))
                *ficam++ = linha;
            else
                nivel.retiradas.push_back(linha);
        }
    } else {
        nivel.retiradas = emVista_; // longer than every name: nothing can match
    }
    if (ficam == emVista_.begin() && !nivel.retiradas.empty()) {
        // The list is never empty: the first row in view stays.
        *ficam++ = nivel.retiradas.front();
        nivel.retiradas.erase(nivel.retiradas.begin());
    }
    emVista_.erase(ficam, emVista_.end());
    niveis_.push_back(std::move(nivel));
}

void Narrowing::tirarNivel() {
    const std::vector<int> &voltam = niveis_.back().retiradas;
    auxiliar_.clear();
    auxiliar_.reserve(emVista_.size() + voltam.size());
    std::merge(emVista_.begin(), emVista_.end(), voltam.begin(), voltam.end(),
               std::back_inserter(auxiliar_));
    emVista_.swap(auxiliar_);
    niveis_.pop_back();
}

} // namespace mv
