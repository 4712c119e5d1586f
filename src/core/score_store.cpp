// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score_store.h"

#include "registry.h"
#include "wrapping.h"

#include <QString>

namespace mv {

namespace {

const QString Chave = QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\");
const QString NomeRespostas = QStringLiteral("TotalRespostas");
const QString NomeCertas = QStringLiteral("TotalRespostasCertas");

// What is stored now plus what this run counted since its last write; a value
// that is missing or not a number is replaced by the run's whole total.
std::int32_t totalAGravar(const Registry &registo, const QString &nome, std::int32_t total,
                          std::int32_t base) {
    try {
        return somaCircular(registo.ReadInteger(nome), diferencaCircular(total, base));
    } catch (const std::exception &) {
        return total;
    }
}

} // namespace

void ScoreStore::CriarChave() {
    Registry registo(Registry::Access::Read);
    if (!registo.KeyExists(Chave)) {
        registo.setAccess(Registry::Access::Write);
        registo.OpenKey(Chave, true);
        // Another copy of the program may have made the key since it was
        // looked for: its totals stay.
        if (!registo.KeyExists(Chave) || registo.criouChave()) {
            registo.WriteInteger(NomeRespostas, 0);
            registo.WriteInteger(NomeCertas, 0);
        }
    }
    registo.CloseKey();
}

void ScoreStore::LerTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas) {
    Registry registo(Registry::Access::Read);
    registo.OpenKey(Chave, true);
    totalRespostas = registo.ReadInteger(NomeRespostas);
    baseRespostas_ = totalRespostas;
    totalCertas = registo.ReadInteger(NomeCertas);
    baseCertas_ = totalCertas;
    registo.CloseKey();
}

void ScoreStore::GravarTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas) {
    Registry registo(Registry::Access::Read);
    registo.setAccess(Registry::Access::Write);
    registo.OpenKey(Chave, true);
    const std::int32_t respostas =
        totalAGravar(registo, NomeRespostas, totalRespostas, baseRespostas_);
    const std::int32_t certas = totalAGravar(registo, NomeCertas, totalCertas, baseCertas_);
    registo.WriteInteger(NomeRespostas, respostas);
    registo.WriteInteger(NomeCertas, certas);
    registo.CloseKey();
    totalRespostas = baseRespostas_ = respostas;
    totalCertas = baseCertas_ = certas;
}

} // namespace mv
