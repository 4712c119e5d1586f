// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck.h"
#include "score_store.h"
#include "totals_store.h"
#include "view.h"

#include <QString>

#include <cstdint>

namespace mv {

// The quiz: its state, its rules and the handlers of the main window's events.
// It shows everything through the View and never touches a widget.
class Game {
public:
    static constexpr int QuestionsPerGame = 20;
    static constexpr int VerdictPauseMs = 1000;

    // The game keeps its totals in `store`, which must outlive it.
    Game(View &view, TotalsStore &store, RandomSource &random);

    // Event handlers, named after the main window's handlers.
    void FormCreate();
    void btJogarClick();
    void rr1Click();
    void rr2Click();
    void rr3Click();
    void rr4Click();
    void ntOKClick();
    void btPararClick();
    void btSairClick();
    void FormClose();
    void btCheckClick();
    // The desktop session ends or the process is told to stop: store the run
    // once, as Exit does, unless Exit or close already did.
    void sessionEnded();

    void NovoJogo();
    void MostrarPergunta();
    void RegistarResposta(bool right, int k);

    std::int32_t TotalRespostas() const { return totalRespostas_; }
    std::int32_t TotalRespostasCertas() const { return totalRespostasCertas_; }
    std::int32_t RespostasJogo() const { return respostasJogo_; }
    std::int32_t CertasJogo() const { return certasJogo_; }
    std::int32_t NumPergunta() const { return numPergunta_; }
    bool Respondeu() const { return respondeu_; }
    bool Acertou() const { return acertou_; }
    std::int32_t PosCerta() const { return posCerta_; }
    const Deck &deck() const { return deck_; }

    static QString creditText();

private:
    void clickOption(int k);
    void storeAtEnd();

    View &view_;
    ScoreStore scores_;
    Deck deck_;

    std::int32_t totalRespostas_ = 0;
    std::int32_t totalRespostasCertas_ = 0;
    std::int32_t respostasJogo_ = 0;
    std::int32_t certasJogo_ = 0;
    std::int32_t numPergunta_ = 0;
    bool respondeu_ = false;
    bool acertou_ = false;
    std::int32_t posCerta_ = 0;
    // Whether the totals were written at an end of the run (Exit, close or the
    // session's end) with nothing counted since; another end then writes nothing.
    bool totalsStored_ = false;
};

} // namespace mv
