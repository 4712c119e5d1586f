// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game.h"
#include "random_source.h"
#include "totals_store.h"
#include "view.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QDialog;
class QFrame;
class QLabel;
class QToolButton;

namespace mv {

class FlagFrame;
class FlagImage;
class OptionPanel;
class StatusBar;
class VerdictPanel;

// The main window. It owns the controls and one game: each user action goes
// to the game's handler of the same name, and the game's view operations are
// carried out here on the controls. No rule of the game lives here.
class TfrmP : public QWidget, public View {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 646;
    static constexpr int ClientHeight = 408;

    // Makes the controls, then runs FormCreate over `store` (the user's own
    // when none is given); an error there is reported and the window is made
    // all the same.
    explicit TfrmP(QWidget *parent = nullptr, std::unique_ptr<TotalsStore> store = nullptr);
    ~TfrmP() override;

    // The flag list window that List opens.
    void setFlagListWindow(QDialog *frmLista) { frmLista_ = frmLista; }

    const Game &game() const { return game_; }

    // The desktop session is ending: store the run's counts now, once, as a
    // stop signal does; the session manager's closing of the window then shows
    // no box either.
    void sessionEnded();
    // The process was told to stop: store the run's counts once, then end.
    void stopOnRequest();

    // View
    void MostrarTitulo() override;
    void MostrarJogo() override;
    void PintarOpcao(int k, Colour colour) override;
    void EscreverOpcao(int k, const QString &text) override;
    void MostrarBandeira(int index) override;
    void EscreverEstado(int n, const QString &text) override;
    void MostrarVeredicto(bool right) override;
    void EsconderVeredicto() override;
    void MostrarMensagem(const QString &text) override;
    void Pausar(int ms) override;
    void AbrirLista() override;
    void Terminar() override;

Q_SIGNALS:
    // The program was asked to end (Exit or a stop signal), just before the
    // event loop is told to stop.
    void endRequested();
    // A write of the totals started (true) or stopped (false) waiting for
    // another copy's write; the busy cursor is already shown, or taken away.
    void waitingForStore(bool waiting);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void connectButton(QAbstractButton *button, void (Game::*handler)());
    void storeWithoutBox();
    OptionPanel *option(int k) const { return rr_[k - 1]; }

    // Controls, in their creation order.
    StatusBar *SB = nullptr;
    QFrame *pTopo = nullptr;
    QToolButton *btJogar = nullptr;
    QToolButton *btParar = nullptr;
    QToolButton *btSair = nullptr;
    QToolButton *btCheck = nullptr;
    QLabel *pDisplay = nullptr;
    QFrame *pJogo = nullptr;
    FlagFrame *Shape1 = nullptr;
    FlagImage *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *ntOK = nullptr;
    VerdictPanel *tRespostaF = nullptr;
    OptionPanel *rr_[4] = {};

    QDialog *frmLista_ = nullptr;
    bool ending_ = false;
    bool sessionEnded_ = false;

    std::unique_ptr<TotalsStore> store_;
    ClockRandomSource random_;
    Game game_;
};

} // namespace mv
