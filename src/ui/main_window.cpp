// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "accessibility.h"
#include "app_info.h"
#include "colours.h"
#include "error_report.h"
#include "flag_frame.h"
#include "flag_image.h"
#include "fonts.h"
#include "option_panel.h"
#include "picture_button.h"
#include "qt_colour.h"
#include "screen_centre.h"
#include "status_bar.h"
#include "verdict_panel.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace mv {

namespace {

const QString RightText = QStringLiteral("Resposta Certa");
const QString WrongText = QStringLiteral("Resposta Errada");

template <typename W> W *makeChild(QWidget *parent, const char *name, const QRect &place) {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(place);
    return w;
}

} // namespace

TfrmP::TfrmP(QWidget *parent, std::unique_ptr<TotalsStore> store)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      store_(store ? std::move(store) : TotalsStore::forCurrentUser()),
      game_(*this, *store_, random_) {
    installAccessibility();
    createControls();
    // A write that waits for another copy of the program shows it is busy.
    store_->setWaitNotice([this](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        Q_EMIT waitingForStore(waiting);
    });
    runHandler([this] { game_.FormCreate(); });
}

TfrmP::~TfrmP() = default;

void TfrmP::createControls() {
    setObjectName(QStringLiteral("frmP"));
    setWindowTitle(ApplicationTitle);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(tahoma(11));
    // A frame named by its caption, as a screen reader expects a main window.
    setAccessible(this, QAccessible::Window, ApplicationTitle);

    SB = makeChild<StatusBar>(this, "SB", QRect(0, ClientHeight - 19, ClientWidth, 19));

    pTopo = makeChild<QFrame>(this, "pTopo", QRect(0, 0, ClientWidth, 50));
    setAccessible(pTopo, QAccessible::ToolBar, QStringLiteral("Botões"));
    btJogar = pictureButton(pTopo, "btJogar", "play", QStringLiteral("Jogar"), {542, 4, 40, 40});
    btParar = pictureButton(pTopo, "btParar", "stop", QStringLiteral("Parar"), {542, 4, 40, 40});
    btSair = pictureButton(pTopo, "btSair", "exit", QStringLiteral("Sair"), {587, 4, 40, 40});
    btCheck = pictureButton(pTopo, "btCheck", "list", QStringLiteral("Lista"), {498, 4, 40, 40});

    const QRect clientArea(0, 50, ClientWidth, ClientHeight - 50 - 19);
    pDisplay = makeChild<QLabel>(this, "pDisplay", clientArea);
    pDisplay->setText(ApplicationTitle);
    pDisplay->setAlignment(Qt::AlignCenter);
    pDisplay->setFont(tahoma(48, true));

    pJogo = makeChild<QFrame>(this, "pJogo", clientArea);
    setAccessible(pJogo, QAccessible::Pane, QStringLiteral("Pergunta"));
    Shape1 = makeChild<FlagFrame>(pJogo, "Shape1", {250, 45, 126, 86});
    setAccessible(Shape1, QAccessible::Graphic, QStringLiteral("Moldura da bandeira"));
    Image1 = makeChild<FlagImage>(pJogo, "Image1", {253, 48, 120, 80});
    // Never the country's name: that would give the answer away.
    setAccessible(Image1, QAccessible::Graphic, QStringLiteral("Bandeira"));

    Label1 = makeChild<QLabel>(pJogo, "Label1", {15, 7, 598, 33});
    Label1->setText(QStringLiteral("De que país é esta bandeira?"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tahoma(19, true));

    ntOK = pictureButton(pJogo, "ntOK", "ok", QStringLiteral("OK"), {547, 283, 80, 40});
    ntOK->setText(QStringLiteral("OK"));
    ntOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ntOK->setFont(tahoma(16));

    tRespostaF = makeChild<VerdictPanel>(pJogo, "tRespostaF", {173, 279, 297, 44});
    tRespostaF->hide();

    const QRect places[4] = {
        {10, 152, 300, 50}, {10, 211, 300, 50}, {327, 152, 300, 50}, {327, 212, 300, 50}};
    for (int k = 1; k <= 4; ++k) {
        rr_[k - 1] = new OptionPanel(pJogo);
        rr_[k - 1]->setObjectName(QStringLiteral("rr%1").arg(k));
        rr_[k - 1]->setGeometry(places[k - 1]);
    }

    connectButton(btJogar, &Game::btJogarClick);
    connectButton(btParar, &Game::btPararClick);
    connectButton(btSair, &Game::btSairClick);
    connectButton(btCheck, &Game::btCheckClick);
    connectButton(ntOK, &Game::ntOKClick);
    connectButton(rr_[0], &Game::rr1Click);
    connectButton(rr_[1], &Game::rr2Click);
    connectButton(rr_[2], &Game::rr3Click);
    connectButton(rr_[3], &Game::rr4Click);
}

void TfrmP::connectButton(QAbstractButton *button, void (Game::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { runHandler([this, handler] { (game_.*handler)(); }); });
}

void TfrmP::closeEvent(QCloseEvent *event) {
    // Closed unless the store fails; after Terminar the totals are already written.
    event->ignore();
    if (ending_) {
        event->accept();
        return;
    }
    if (sessionEnded_ && !event->spontaneous()) {
        // The session manager closes the windows as the session ends: as at a
        // stop signal, nothing may hold it up.
        storeWithoutBox();
        event->accept();
        return;
    }
    runHandler([&] {
        game_.FormClose();
        event->accept();
    });
}

void TfrmP::sessionEnded() {
    sessionEnded_ = true;
    storeWithoutBox();
}

void TfrmP::stopOnRequest() {
    storeWithoutBox();
    Terminar();
}

void TfrmP::storeWithoutBox() {
    // No box may hold up a log-off or a process that was told to stop: a
    // failed write is only noted on the standard error.
    try {
        game_.sessionEnded();
    } catch (...) {
        qWarning("%s", qPrintable(errorText(exceptionMessage(std::current_exception()))));
    }
}

void TfrmP::MostrarTitulo() {
    pDisplay->setVisible(true);
    pJogo->setVisible(false);
    btParar->setVisible(false);
    btJogar->setVisible(true);
    btCheck->setVisible(true);
}

void TfrmP::MostrarJogo() {
    pDisplay->setVisible(false);
    pJogo->setVisible(true);
    btParar->setVisible(true);
    btJogar->setVisible(false);
    btCheck->setVisible(false);
}

void TfrmP::PintarOpcao(int k, Colour colour) {
    option(k)->setColour(toQColor(colour), colour == OptionChosenColour);
}

void TfrmP::EscreverOpcao(int k, const QString &text) {
    option(k)->setText(text);
}

void TfrmP::MostrarBandeira(int index) {
    Image1->showFlag(index);
}

void TfrmP::EscreverEstado(int n, const QString &text) {
    SB->setPanelText(n, text);
}

void TfrmP::MostrarVeredicto(bool right) {
    tRespostaF->showVerdict(toQColor(right ? VerdictRightColour : VerdictWrongColour),
                            right ? RightText : WrongText);
}

void TfrmP::EsconderVeredicto() {
    tRespostaF->setVisible(false);
}

void TfrmP::MostrarMensagem(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("mensagem"));
    // Modal over the window, but in the middle of the screen wherever the
    // window has been moved.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    centreOnScreen(box);
    box.exec();
}

void TfrmP::Pausar(int ms) {
    // As View::Pausar asks: paint first, then wait with every event but user
    // input going on (paints, timers, the accessibility bus).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    QEventLoop wait;
    QTimer::singleShot(ms, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TfrmP::AbrirLista() {
    if (frmLista_)
        frmLista_->exec();
}

void TfrmP::Terminar() {
    // The event loop closes the windows as it stops: the close must not write again.
    ending_ = true;
    Q_EMIT endRequested();
    QCoreApplication::quit();
}

} // namespace mv
