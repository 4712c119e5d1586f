// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colours.h"

#include <QString>

namespace mv {

// Everything the game shows goes through these twelve operations; the main
// window carries them out on its controls, a test view records them.
class View {
public:
    virtual ~View() = default;

    virtual void MostrarTitulo() = 0;
    virtual void MostrarJogo() = 0;
    virtual void PintarOpcao(int k, Colour colour) = 0; // k = 1..4
    virtual void EscreverOpcao(int k, const QString &text) = 0;
    virtual void MostrarBandeira(int index) = 0;
    virtual void EscreverEstado(int n, const QString &text) = 0; // n = 0..2
    virtual void MostrarVeredicto(bool right) = 0;
    virtual void EsconderVeredicto() = 0;
    virtual void MostrarMensagem(const QString &text) = 0;
    // Waits ms milliseconds with what the game has shown on screen. Every
    // change asked before the call is painted first. During the wait the
    // window keeps painting and lets the accessibility bus run, so that a
    // screen reader can read the verdict, but it handles no user input: the
    // clicks and keys made meanwhile stay queued and are handled after the
    // pause, against what the window shows then.
    virtual void Pausar(int ms) = 0;
    virtual void AbrirLista() = 0;
    virtual void Terminar() = 0;
};

} // namespace mv
