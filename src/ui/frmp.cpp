#include "frmp.h"

#include "accessibility.h"
#include "app_info.h"
#include "colours.h"
#include "error_report.h"
#include "flag_frame.h"
#include "flag_image.h"
#include "fonts.h"
#include "lazy_icon.h"
#include "option_panel.h"
#include "screen_centre.h"
#include "status_bar.h"
#include "verdict_panel.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QToolButton>

namespace mv {

namespace {

const QString TextoCerta = QStringLiteral("Resposta Certa");
const QString TextoErrada = QStringLiteral("Resposta Errada");

QColor qcor(Cor c) {
    return QColor(c.r, c.g, c.b);
}

QToolButton *botaoImagem(QWidget *pai, const char *nome, const char *imagem,
                         const QString &nomeAcessivel, const QRect &lugar) {
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(
        iconePreguicoso(QStringLiteral(":/assets/buttons/%1.png").arg(QLatin1String(imagem))));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(nomeAcessivel);
    b->setGeometry(lugar);
    return b;
}

template <typename W> W *criar(QWidget *pai, const char *nome, const QRect &lugar) {
    auto *w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    w->setGeometry(lugar);
    return w;
}

} // namespace

TfrmP::TfrmP(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      game_(*this, store_, aleatorio_) {
    instalarAcessibilidade();
    criarControlos();
    // A write that waits for another copy of the program shows it is busy.
    store_.setAvisoDeEspera([](bool aEsperar) {
        if (aEsperar)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    correrHandler([this] { game_.FormCreate(); });
}

TfrmP::~TfrmP() = default;

void TfrmP::criarControlos() {
    setObjectName(QStringLiteral("frmP"));
    setWindowTitle(TituloAplicacao);
    setFixedSize(LarguraCliente, AlturaCliente);
    setFont(tahoma(11));

    SB = criar<StatusBar>(this, "SB", QRect(0, AlturaCliente - 19, LarguraCliente, 19));

    pTopo = criar<QFrame>(this, "pTopo", QRect(0, 0, LarguraCliente, 50));
    definirAcessivel(pTopo, QAccessible::ToolBar, QStringLiteral("Botões"));
    btJogar = botaoImagem(pTopo, "btJogar", "play", QStringLiteral("Jogar"), {542, 4, 40, 40});
    btParar = botaoImagem(pTopo, "btParar", "stop", QStringLiteral("Parar"), {542, 4, 40, 40});
    btSair = botaoImagem(pTopo, "btSair", "exit", QStringLiteral("Sair"), {587, 4, 40, 40});
    btCheck = botaoImagem(pTopo, "btCheck", "list", QStringLiteral("Lista"), {498, 4, 40, 40});

    const QRect cliente(0, 50, LarguraCliente, AlturaCliente - 50 - 19);
    pDisplay = criar<QLabel>(this, "pDisplay", cliente);
    pDisplay->setText(TituloAplicacao);
    pDisplay->setAlignment(Qt::AlignCenter);
    pDisplay->setFont(tahoma(48, true));

    pJogo = criar<QFrame>(this, "pJogo", cliente);
    definirAcessivel(pJogo, QAccessible::Pane, QStringLiteral("Pergunta"));
    Shape1 = criar<FlagFrame>(pJogo, "Shape1", {250, 45, 126, 86});
    definirAcessivel(Shape1, QAccessible::Graphic, QStringLiteral("Moldura da bandeira"));
    Image1 = criar<FlagImage>(pJogo, "Image1", {253, 48, 120, 80});
    // Never the country's name: that would give the answer away.
    definirAcessivel(Image1, QAccessible::Graphic, QStringLiteral("Bandeira"));

    Label1 = criar<QLabel>(pJogo, "Label1", {15, 7, 598, 33});
    Label1->setText(QStringLiteral("De que país é esta bandeira?"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tahoma(19, true));

    ntOK = botaoImagem(pJogo, "ntOK", "ok", QStringLiteral("OK"), {547, 283, 80, 40});
    ntOK->setText(QStringLiteral("OK"));
    ntOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ntOK->setFont(tahoma(16));

    tRespostaF = criar<VerdictPanel>(pJogo, "tRespostaF", {173, 279, 297, 44});
    tRespostaF->hide();

    const QRect lugares[4] = {
        {10, 152, 300, 50}, {10, 211, 300, 50}, {327, 152, 300, 50}, {327, 212, 300, 50}};
    for (int k = 1; k <= 4; ++k) {
        rr_[k - 1] = new OptionPanel(pJogo);
        rr_[k - 1]->setObjectName(QStringLiteral("rr%1").arg(k));
        rr_[k - 1]->setGeometry(lugares[k - 1]);
    }

    ligar(btJogar, &Game::btJogarClick);
    ligar(btParar, &Game::btPararClick);
    ligar(btSair, &Game::btSairClick);
    ligar(btCheck, &Game::btCheckClick);
    ligar(ntOK, &Game::ntOKClick);
    ligar(rr_[0], &Game::rr1Click);
    ligar(rr_[1], &Game::rr2Click);
    ligar(rr_[2], &Game::rr3Click);
    ligar(rr_[3], &Game::rr4Click);
}

void TfrmP::ligar(QAbstractButton *botao, void (Game::*handler)()) {
    connect(botao, &QAbstractButton::clicked, this,
            [this, handler] { correrHandler([this, handler] { (game_.*handler)(); }); });
}

void TfrmP::closeEvent(QCloseEvent *evento) {
    // Closed unless the store fails; after Terminar the totals are already written.
    evento->ignore();
    if (terminando_) {
        evento->accept();
        return;
    }
    correrHandler([&] {
        game_.FormClose();
        evento->accept();
    });
}

void TfrmP::SessaoTerminada() {
    correrHandler([this] { game_.SessaoTerminada(); });
}

void TfrmP::pararAPedido() {
    // No box may hold a process that was told to stop: a failed write is only
    // noted on the standard error.
    try {
        game_.SessaoTerminada();
    } catch (...) {
        qWarning("%s", qPrintable(textoDoErro(mensagemDaExcecao(std::current_exception()))));
    }
    Terminar();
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

void TfrmP::PintarOpcao(int k, Cor cor) {
    opcao(k)->setCor(qcor(cor));
}

void TfrmP::EscreverOpcao(int k, const QString &texto) {
    opcao(k)->setText(texto);
}

void TfrmP::MostrarBandeira(int indice) {
    Image1->mostrar(indice);
}

void TfrmP::EscreverEstado(int n, const QString &texto) {
    SB->escrever(n, texto);
}

void TfrmP::MostrarVeredicto(bool certa) {
    tRespostaF->setVisible(true);
    tRespostaF->setCor(qcor(certa ? CorVeredictoCerto : CorVeredictoErrado));
    tRespostaF->setText(certa ? TextoCerta : TextoErrada);
    tRespostaF->anunciar();
}

void TfrmP::EsconderVeredicto() {
    tRespostaF->setVisible(false);
}

void TfrmP::MostrarMensagem(const QString &texto) {
    QMessageBox caixa(QMessageBox::NoIcon, TituloAplicacao, texto, QMessageBox::Ok, this);
    caixa.setObjectName(QStringLiteral("mensagem"));
    // Modal over the window, but in the middle of the screen wherever the
    // window has been moved.
    caixa.setWindowModality(Qt::ApplicationModal);
    caixa.show();
    centrarNoEcra(caixa);
    caixa.exec();
}

void TfrmP::Pausar(int ms) {
    // The verdict reaches the screen before the wait; input made meanwhile
    // stays queued and is handled afterwards, against what is then shown.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(static_cast<unsigned long>(ms));
}

void TfrmP::AbrirLista() {
    if (frmLista_)
        frmLista_->exec();
}

void TfrmP::Terminar() {
    // The event loop closes the windows as it stops: the close must not write again.
    terminando_ = true;
    Q_EMIT terminacaoPedida();
    QCoreApplication::quit();
}

} // namespace mv
