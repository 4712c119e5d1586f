// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game.h"

#include "app_version.h"
#include "catalogue.h"
#include "wrapping.h"

namespace mv {

namespace {

const QString TextoSemResposta = QStringLiteral("Tens de escolher uma resposta");
const QString TextoFimDeJogo = QStringLiteral("Jogo terminado. Clica em Jogar para novo jogo");

QString placar(const QString &prefixo, std::int32_t certas, std::int32_t respostas) {
    return prefixo + QString::number(certas) + QStringLiteral(" / ") + QString::number(respostas);
}

} // namespace

Game::Game(View &view, ScoreStore &store, RandomSource &aleatorio)
    : view_(view), store_(store), deck_(aleatorio) {}

QString Game::textoCredito() {
    return QStringLiteral("Morvik Vexilaris 2 · versão " MV_VERSION);
}

void Game::FormCreate() {
    view_.EscreverEstado(0, textoCredito());
    view_.EscreverEstado(1, QString());
    view_.EscreverEstado(2, QString());
    // A failing score store is still reported, but only after a game is
    // prepared, so that Play works with whatever totals could be read.
    try {
        store_.CriarChave();
        store_.LerTotais(totalRespostas_, totalRespostasCertas_);
    } catch (...) {
        NovoJogo();
        respostasJogo_ = 0;
        certasJogo_ = 0;
        throw;
    }
    NovoJogo();
    respostasJogo_ = 0;
    certasJogo_ = 0;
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
        view_.PintarOpcao(k, CorOpcaoNormal);
    const TextTable &sg2 = deck_.SG2();
    const int indice = sg2.celula(1, numPergunta_).toInt();
    posCerta_ = sg2.celula(7, numPergunta_).toInt();
    view_.MostrarBandeira(indice);
    for (int k = 1; k <= 4; ++k)
        view_.EscreverOpcao(k, sg2.celula(k + 2, numPergunta_));
}

void Game::btJogarClick() {
    MostrarPergunta();
}

void Game::clicarOpcao(int k) {
    respondeu_ = true;
    acertou_ = posCerta_ == k - 1;
    RegistarResposta(acertou_, k);
}

void Game::rr1Click() {
    clicarOpcao(1);
}
void Game::rr2Click() {
    clicarOpcao(2);
}
void Game::rr3Click() {
    clicarOpcao(3);
}
void Game::rr4Click() {
    clicarOpcao(4);
}

void Game::RegistarResposta(bool certa, int k) {
    totaisGravados_ = false; // a count made after an end-of-run write is written again
    totalRespostas_ = somaCircular(totalRespostas_, 1);
    respostasJogo_ = somaCircular(respostasJogo_, 1);
    if (certa) {
        totalRespostasCertas_ = somaCircular(totalRespostasCertas_, 1);
        certasJogo_ = somaCircular(certasJogo_, 1);
    }
    view_.PintarOpcao(k, CorOpcaoEscolhida);
    for (int j = 1; j <= 4; ++j) {
        if (j != k)
            view_.PintarOpcao(j, CorOpcaoNormal);
    }
}

void Game::ntOKClick() {
    view_.EscreverEstado(1, placar(QStringLiteral("Jogo: "), certasJogo_, respostasJogo_));
    view_.EscreverEstado(2,
                         placar(QStringLiteral("Total: "), totalRespostasCertas_, totalRespostas_));
    if (respondeu_) {
        view_.MostrarVeredicto(acertou_);
        view_.Pausar(PausaVeredictoMs);
        view_.EsconderVeredicto();
        numPergunta_ = numPergunta_ + 1;
        MostrarPergunta();
    } else {
        view_.MostrarMensagem(TextoSemResposta);
    }
    if (numPergunta_ > PerguntasPorJogo - 1) {
        numPergunta_ = 0;
        NovoJogo();
        view_.MostrarMensagem(TextoFimDeJogo);
    }
}

void Game::btPararClick() {
    NovoJogo();
}

void Game::gravarNoFim() {
    if (totaisGravados_)
        return;
    store_.GravarTotais(totalRespostas_, totalRespostasCertas_);
    totaisGravados_ = true;
}

void Game::btSairClick() {
    gravarNoFim();
    view_.Terminar();
}

void Game::FormClose() {
    gravarNoFim();
}

void Game::SessaoTerminada() {
    gravarNoFim();
}

void Game::btCheckClick() {
    view_.AbrirLista();
}

} // namespace mv
