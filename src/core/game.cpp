// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game.h"

#include "app_version.h"
#include "catalogue.h"
#include "wrapping.h"

#include <exception>

namespace mv {

namespace {

const QString NoAnswerText = QStringLiteral("Tens de escolher uma resposta");
const QString GameOverText = QStringLiteral("Jogo terminado. Clica em Jogar para novo jogo");

QString score(const QString &prefix, std::int32_t rightCount, std::int32_t answers) {
    return prefix + QString::number(rightCount) + QStringLiteral(" / ") + QString::number(answers);
}

} // namespace

Game::Game(View &view, TotalsStore &store, RandomSource &random)
    : view_(view), scores_(store), deck_(random) {}

QString Game::creditText() {
    return QStringLiteral("Morvik Vexilaris 2 · versão " MV_VERSION);
}

void Game::FormCreate() {
    view_.EscreverEstado(0, creditText());
    view_.EscreverEstado(1, QString());
    view_.EscreverEstado(2, QString());
    // A failing score store is still reported, but only after a game is
    // prepared, so that Play works with whatever totals could be read.
    std::exception_ptr storeError;
    try {
        scores_.CriarChave();
        scores_.LerTotais(totalRespostas_, totalRespostasCertas_);
    } catch (...) {
        storeError = std::current_exception();
    }
    NovoJogo();
    respostasJogo_ = 0;
    certasJogo_ = 0;
    if (storeError)
        std::rethrow_exception(storeError);
}

void Game::NovoJogo() {
    view_.MostrarTitulo();
    numPergunta_ = 0;
    deck_.Baralhar(NumPaises);
    deck_.PreencherBaralho();
    deck_.PreencherPerguntas();
}

void Game::MostrarPergunta() {
    view_.MostrarJogo();
    respondeu_ = false;
    for (int k = 1; k <= 4; ++k)
        view_.PintarOpcao(k, OptionNormalColour);
    const TextTable &sg2 = deck_.SG2();
    const int index = sg2.cell(QuestionColumn::RightIndex, numPergunta_).toInt();
    posCerta_ = sg2.cell(QuestionColumn::RightPosition, numPergunta_).toInt();
    view_.MostrarBandeira(index);
    for (int k = 1; k <= 4; ++k)
        view_.EscreverOpcao(k, sg2.cell(QuestionColumn::option(k), numPergunta_));
}

void Game::btJogarClick() {
    MostrarPergunta();
}

void Game::clickOption(int k) {
    respondeu_ = true;
    acertou_ = posCerta_ == k - 1;
    RegistarResposta(acertou_, k);
}

void Game::rr1Click() {
    clickOption(1);
}
void Game::rr2Click() {
    clickOption(2);
}
void Game::rr3Click() {
    clickOption(3);
}
void Game::rr4Click() {
    clickOption(4);
}

void Game::RegistarResposta(bool right, int k) {
    totalsStored_ = false; // a count made after an end-of-run write is written again
    totalRespostas_ = wrappingSum(totalRespostas_, 1);
    respostasJogo_ = wrappingSum(respostasJogo_, 1);
    if (right) {
        totalRespostasCertas_ = wrappingSum(totalRespostasCertas_, 1);
        certasJogo_ = wrappingSum(certasJogo_, 1);
    }
    view_.PintarOpcao(k, OptionChosenColour);
    for (int j = 1; j <= 4; ++j) {
        if (j != k)
            view_.PintarOpcao(j, OptionNormalColour);
    }
}

void Game::ntOKClick() {
    view_.EscreverEstado(1, score(QStringLiteral("Jogo: "), certasJogo_, respostasJogo_));
    view_.EscreverEstado(2,
                         score(QStringLiteral("Total: "), totalRespostasCertas_, totalRespostas_));
    if (respondeu_) {
        view_.MostrarVeredicto(acertou_);
        view_.Pausar(VerdictPauseMs);
        view_.EsconderVeredicto();
        numPergunta_ = numPergunta_ + 1;
        MostrarPergunta();
    } else {
        view_.MostrarMensagem(NoAnswerText);
    }
    if (numPergunta_ > QuestionsPerGame - 1) {
        NovoJogo(); // back to question 0
        view_.MostrarMensagem(GameOverText);
    }
}

void Game::btPararClick() {
    NovoJogo();
}

void Game::storeAtEnd() {
    if (totalsStored_)
        return;
    scores_.GravarTotais(totalRespostas_, totalRespostasCertas_);
    totalsStored_ = true;
}

void Game::btSairClick() {
    storeAtEnd();
    view_.Terminar();
}

void Game::FormClose() {
    storeAtEnd();
}

void Game::sessionEnded() {
    storeAtEnd();
}

void Game::btCheckClick() {
    view_.AbrirLista();
}

} // namespace mv
