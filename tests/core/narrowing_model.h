// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A plain model of the flag list's filter, written straight from its rules
// for the tests and the fuzzer to check the real one against: a flag per row
// for "in view", a stack of levels with the rows each took out, and names put
// in capitals again at every comparison.

#include "catalogue.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace mv::teste {

// The name cells of the flag list in catalogue order: two spaces, then the name.
inline QStringList textosDasCelulas() {
    QStringList textos;
    for (int i = 0; i < NumPaises; ++i)
        textos << QStringLiteral("  ") + NomePais(i);
    return textos;
}

inline std::u16string u16(const QString &s) {
    return s.toStdU16String();
}

inline qsizetype ultimo(const QString &s) {
    const qsizetype n = s.size();
    return n >= 2 && s.at(n - 1).isLowSurrogate() && s.at(n - 2).isHighSurrogate() ? 2 : 1;
}

// Capitals one character to one character: a surrogate pair is one
// character, and one whose capital is not one character of its own length
// (ß, ﬁ) stays as it is.
inline std::u16string capitais(const QString &s) {
    const std::u16string u = u16(s);
    std::u16string r;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const bool par =
            QChar::isHighSurrogate(u[i]) && i + 1 < u.size() && QChar::isLowSurrogate(u[i + 1]);
        const char32_t c = par ? QChar::surrogateToUcs4(u[i], u[i + 1]) : char32_t(u[i]);
        const char32_t m = QChar::toUpper(c);
        if (QChar::requiresSurrogates(m) != par)
            r.append(u, i, par ? 2 : 1);
        else if (par)
            r.append({QChar::highSurrogate(m), QChar::lowSurrogate(m)});
        else
            r.push_back(char16_t(m));
        i += par ? 1 : 0;
    }
    return r;
}

class Modelo {
public:
    explicit Modelo(const QStringList &textos) {
        for (int i = 0; i < textos.size(); ++i)
            linhas_.push_back({u16(textos.at(i)), i});
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [](const Linha &a, const Linha &b) { return a.texto < b.texto; });
        visivel_.assign(linhas_.size(), true);
    }

    void mudar(const QString &t) {
        const bool cresceu = !p_.isEmpty() && t.size() > p_.size() && t.chopped(ultimo(t)) == p_;
        const bool encurtou = !t.isEmpty() && p_.size() > t.size() && p_.chopped(ultimo(p_)) == t;
        if (t.isEmpty()) {
            pilha_.clear();
            visivel_.assign(linhas_.size(), true);
        } else if (cresceu) {
            nivel(t);
        } else if (encurtou && pilha_.size() > 1) {
            for (std::size_t r : pilha_.back())
                visivel_[r] = true;
            pilha_.pop_back();
        } else {
            pilha_.clear();
            visivel_.assign(linhas_.size(), true);
            nivel(t);
        }
        p_ = t;
    }

    std::vector<int> emVista() const {
        std::vector<int> v;
        for (std::size_t r = 0; r < linhas_.size(); ++r)
            if (visivel_[r])
                v.push_back(static_cast<int>(r));
        return v;
    }
    int indice(std::size_t r) const { return linhas_[r].indice; }

private:
    struct Linha {
        std::u16string texto;
        int indice;
    };

    void nivel(const QString &t) {
        const std::u16string alvo = capitais(t);
        std::vector<std::size_t> tiradas;
        std::size_t primeira = linhas_.size();
        bool algumaFica = false;
        for (std::size_t r = 0; r < linhas_.size(); ++r) {
            if (!visivel_[r])
                continue;
            primeira = std::min(primeira, r);
            const std::u16string nome =
                capitais(QString::fromStdU16String(linhas_[r].texto).trimmed());
            if (std::search(nome.begin(), nome.end(), alvo.begin(), alvo.end()) == nome.end())
                tiradas.push_back(r);
            else
                algumaFica = true;
        }
        if (!algumaFica)
            tiradas.erase(std::find(tiradas.begin(), tiradas.end(), primeira));
        for (std::size_t r : tiradas)
            visivel_[r] = false;
        pilha_.push_back(tiradas);
    }

    std::vector<Linha> linhas_;
    std::vector<bool> visivel_;
    std::vector<std::vector<std::size_t>> pilha_;
    QString p_;
};

} // namespace mv::teste
