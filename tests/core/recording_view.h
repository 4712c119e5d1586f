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
    struct Screen {
        bool game = false; // game panel shown (otherwise the title panel)
        std::array<QString, 4> options;
        int flag = -1;
        std::array<QString, 3> state;
    };

    QStringList operations;
    Screen screen;

    // The operations recorded since the last call, which starts a new list.
    QStringList take() {
        QStringList done = operations;
        operations.clear();
        return done;
    }

    static QString colourName(mv::Colour colour) {
        if (colour == mv::OptionNormalColour)
            return QStringLiteral("azul");
        if (colour == mv::OptionChosenColour)
            return QStringLiteral("amarelo");
        return QStringLiteral("rgb(%1,%2,%3)").arg(colour.r).arg(colour.g).arg(colour.b);
    }

    void MostrarTitulo() override {
        screen.game = false;
        operations << QStringLiteral("MostrarTitulo");
    }
    void MostrarJogo() override {
        screen.game = true;
        operations << QStringLiteral("MostrarJogo");
    }
    void PintarOpcao(int k, mv::Colour colour) override {
        operations << QStringLiteral("PintarOpcao %1 %2").arg(k).arg(colourName(colour));
    }
    void EscreverOpcao(int k, const QString &text) override {
        screen.options.at(static_cast<std::size_t>(k - 1)) = text;
        operations << QStringLiteral("EscreverOpcao %1 %2").arg(k).arg(text);
    }
    void MostrarBandeira(int index) override {
        screen.flag = index;
        operations << QStringLiteral("MostrarBandeira %1").arg(index);
    }
    void EscreverEstado(int n, const QString &text) override {
        screen.state.at(static_cast<std::size_t>(n)) = text;
        operations << QStringLiteral("EscreverEstado %1 %2").arg(n).arg(text);
    }
    void MostrarVeredicto(bool right) override {
        operations << (right ? QStringLiteral("MostrarVeredicto certa")
                             : QStringLiteral("MostrarVeredicto errada"));
    }
    void EsconderVeredicto() override { operations << QStringLiteral("EsconderVeredicto"); }
    void MostrarMensagem(const QString &text) override {
        operations << QStringLiteral("MostrarMensagem %1").arg(text);
    }
    void Pausar(int ms) override { operations << QStringLiteral("Pausar %1").arg(ms); }
    void AbrirLista() override { operations << QStringLiteral("AbrirLista"); }
    void Terminar() override { operations << QStringLiteral("Terminar"); }
};
