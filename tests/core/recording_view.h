// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colours.h"
#include "view.h"

#include <QString>
#include <QStringList>

#include <array>

// A view with no window. It keeps every operation the game asked of it as one
// readable line ("PintarOpcao 2 amarelo", "EscreverEstado 1 Jogo: 1 / 1"), and
// folds them into what a window would show now.
class RecordingView final : public mv::View {
public:
    struct Ecra {
        bool jogo = false; // game panel shown (otherwise the title panel)
        bool veredicto = false;
        std::array<mv::Cor, 4> cores{};
        std::array<QString, 4> opcoes;
        int bandeira = -1;
        std::array<QString, 3> estado;
    };

    QStringList operacoes;
    Ecra ecra;

    // The operations recorded since the last call, which starts a new list.
    QStringList tirar() {
        QStringList feitas = operacoes;
        operacoes.clear();
        return feitas;
    }

    static QString nomeCor(mv::Cor cor) {
        if (cor == mv::CorOpcaoNormal)
            return QStringLiteral("azul");
        if (cor == mv::CorOpcaoEscolhida)
            return QStringLiteral("amarelo");
        return QStringLiteral("rgb(%1,%2,%3)").arg(cor.r).arg(cor.g).arg(cor.b);
    }

    void MostrarTitulo() override {
        ecra.jogo = false;
        operacoes << QStringLiteral("MostrarTitulo");
    }
    void MostrarJogo() override {
        ecra.jogo = true;
        operacoes << QStringLiteral("MostrarJogo");
    }
    void PintarOpcao(int k, mv::Cor cor) override {
        ecra.cores.at(static_cast<std::size_t>(k - 1)) = cor;
        operacoes << QStringLiteral("PintarOpcao %1 %2").arg(k).arg(nomeCor(cor));
    }
    void EscreverOpcao(int k, const QString &texto) override {
        ecra.opcoes.at(static_cast<std::size_t>(k - 1)) = texto;
        operacoes << QStringLiteral("EscreverOpcao %1 %2").arg(k).arg(texto);
    }
    void MostrarBandeira(int indice) override {
        ecra.bandeira = indice;
        operacoes << QStringLiteral("MostrarBandeira %1").arg(indice);
    }
    void EscreverEstado(int n, const QString &texto) override {
        ecra.estado.at(static_cast<std::size_t>(n)) = texto;
        operacoes << QStringLiteral("EscreverEstado %1 %2").arg(n).arg(texto);
    }
    void MostrarVeredicto(bool certa) override {
        ecra.veredicto = true;
        operacoes << (certa ? QStringLiteral("MostrarVeredicto certa")
                            : QStringLiteral("MostrarVeredicto errada"));
    }
    void EsconderVeredicto() override {
        ecra.veredicto = false;
        operacoes << QStringLiteral("EsconderVeredicto");
    }
    void MostrarMensagem(const QString &texto) override {
        operacoes << QStringLiteral("MostrarMensagem %1").arg(texto);
    }
    void Pausar(int ms) override { operacoes << QStringLiteral("Pausar %1").arg(ms); }
    void AbrirLista() override { operacoes << QStringLiteral("AbrirLista"); }
    void Terminar() override { operacoes << QStringLiteral("Terminar"); }
};
