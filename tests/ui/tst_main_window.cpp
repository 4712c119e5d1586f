// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its controls, its two screens, and a game played with the
// mouse on it, under the Sky style, with the score store on real files.

#include "catalogue.h"
#include "colours.h"
#include "flag_image.h"
#include "flag_pictures.h"
#include "main_window.h"
#include "modal_watcher.h"
#include "option_panel.h"
#include "status_bar.h"
#include "stop_signals.h"
#include "store_file.h"
#include "style_loader.h"
#include "verdict_panel.h"
#include "widget_test_main.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <csignal>
#include <memory>

using namespace mv;
using namespace mv::teste;

namespace {

QColor qcor(Cor c) {
    return QColor(c.r, c.g, c.b);
}

// The colour of one pixel of a control as the window paints it.
QColor pixel(QWidget *w, QPoint p) {
    return w->grab().toImage().pixelColor(p);
}

} // namespace

class TestFrmP : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmP> frm;

    template <typename W = QWidget> W *control(const char *nome) const {
        auto *w = frm->findChild<W *>(QLatin1String(nome));
        if (!w)
            qFatal("no control %s", nome);
        return w;
    }
    OptionPanel *opcao(int k) const {
        return control<OptionPanel>(qPrintable(QStringLiteral("rr%1").arg(k)));
    }
    QString estado(int n) const { return control<StatusBar>("SB")->texto(n); }
    void clicar(const char *nome) { QTest::mouseClick(control(nome), Qt::LeftButton); }
    int opcaoCerta() const { return frm->jogo().PosCerta() + 1; }
    int opcaoErrada() const { return opcaoCerta() % 4 + 1; }
    // Play, then one click on the right option.
    void responderCerto() {
        clicar("btJogar");
        QTest::mouseClick(opcao(opcaoCerta()), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(aplicarEstilo(QStringLiteral("Sky"))); }

    void init() {
        frm = std::make_unique<TfrmP>();
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }

    void cleanup() { frm.reset(); }

    void janelaFixaSemMinimizarNemMaximizar() {
        QCOMPARE(frm->windowTitle(), QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(frm->size(), QSize(646, 408));
        QCOMPARE(frm->minimumSize(), QSize(646, 408));
        QCOMPARE(frm->maximumSize(), QSize(646, 408));
        const Qt::WindowFlags f = frm->windowFlags();
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(f.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void controlosNoSeuLugar_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QRect>("lugar");
        QTest::addColumn<int>("altura"); // character height in pixels, 0: the window's 11
        QTest::addColumn<bool>("negrito");
        const QString janela = QStringLiteral("frmP");
        QTest::newRow("SB") << "SB" << janela << QRect(0, 389, 646, 19) << 0 << false;
        QTest::newRow("SB panel 0") << "SBPainel0"
                                    << "SB" << QRect(0, 0, 284, 19) << 0 << false;
        QTest::newRow("SB panel 1") << "SBPainel1"
                                    << "SB" << QRect(284, 0, 176, 19) << 0 << false;
        QTest::newRow("SB panel 2") << "SBPainel2"
                                    << "SB" << QRect(460, 0, 186, 19) << 0 << false;
        QTest::newRow("pTopo") << "pTopo" << janela << QRect(0, 0, 646, 50) << 0 << false;
        QTest::newRow("btJogar") << "btJogar"
                                 << "pTopo" << QRect(542, 4, 40, 40) << 0 << false;
        QTest::newRow("btParar") << "btParar"
                                 << "pTopo" << QRect(542, 4, 40, 40) << 0 << false;
        QTest::newRow("btSair") << "btSair"
                                << "pTopo" << QRect(587, 4, 40, 40) << 0 << false;
        QTest::newRow("btCheck") << "btCheck"
                                 << "pTopo" << QRect(498, 4, 40, 40) << 0 << false;
        QTest::newRow("pDisplay") << "pDisplay" << janela << QRect(0, 50, 646, 339) << 48 << true;
        QTest::newRow("pJogo") << "pJogo" << janela << QRect(0, 50, 646, 339) << 0 << false;
        QTest::newRow("Shape1") << "Shape1"
                                << "pJogo" << QRect(250, 45, 126, 86) << 0 << false;
        QTest::newRow("Image1") << "Image1"
                                << "pJogo" << QRect(253, 48, 120, 80) << 0 << false;
        QTest::newRow("Label1") << "Label1"
                                << "pJogo" << QRect(15, 7, 598, 33) << 19 << true;
        QTest::newRow("ntOK") << "ntOK"
                              << "pJogo" << QRect(547, 283, 80, 40) << 16 << false;
        QTest::newRow("tRespostaF") << "tRespostaF"
                                    << "pJogo" << QRect(173, 279, 297, 44) << 16 << true;
        QTest::newRow("rr1") << "rr1"
                             << "pJogo" << QRect(10, 152, 300, 50) << 13 << true;
        QTest::newRow("rr2") << "rr2"
                             << "pJogo" << QRect(10, 211, 300, 50) << 13 << true;
        QTest::newRow("rr3") << "rr3"
                             << "pJogo" << QRect(327, 152, 300, 50) << 13 << true;
        QTest::newRow("rr4, a pixel lower than rr2")
            << "rr4"
            << "pJogo" << QRect(327, 212, 300, 50) << 13 << true;
    }

    void controlosNoSeuLugar() {
        QFETCH(QString, nome);
        QFETCH(QString, pai);
        QFETCH(QRect, lugar);
        QFETCH(int, altura);
        QFETCH(bool, negrito);
        QWidget *w = control(qPrintable(nome));
        QCOMPARE(w->parentWidget()->objectName(), pai);
        QCOMPARE(w->geometry(), lugar);
        const QFontInfo fonte(w->font());
        QCOMPARE(fonte.family(), QStringLiteral("Tahoma"));
        QCOMPARE(fonte.pixelSize(), altura ? altura : 11);
        QCOMPARE(fonte.bold(), negrito);
    }

    void textosCabemNosControlos() {
        // The longest country name, the title and the question fit on one line.
        const auto cabe = [](QWidget *w, const QString &texto) {
            return QFontMetrics(w->font()).horizontalAdvance(texto) < w->width() - 4;
        };
        QString maisLongo;
        for (int i = 0; i < NumPaises; ++i) {
            const QFontMetrics m(opcao(1)->font());
            if (m.horizontalAdvance(NomePais(i)) > m.horizontalAdvance(maisLongo))
                maisLongo = NomePais(i);
        }
        QVERIFY2(cabe(opcao(1), maisLongo), qPrintable(maisLongo));
        QVERIFY(cabe(control("pDisplay"), control<QLabel>("pDisplay")->text()));
        QVERIFY(cabe(control("Label1"), control<QLabel>("Label1")->text()));
        QVERIFY(cabe(control("tRespostaF"), QStringLiteral("Resposta Errada")));
        QVERIFY(cabe(control("SBPainel0"), Game::textoCredito()));
    }

    void arranqueMostraOEcraDeTitulo() {
        QVERIFY(control("pDisplay")->isVisible());
        QVERIFY(!control("pJogo")->isVisible());
        QVERIFY(control("btJogar")->isVisible());
        QVERIFY(control("btCheck")->isVisible());
        QVERIFY(control("btSair")->isVisible());
        QVERIFY(!control("btParar")->isVisible());
        QCOMPARE(control<QLabel>("pDisplay")->text(), QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(estado(0), Game::textoCredito());
        QCOMPARE(estado(1), QString());
        QCOMPARE(estado(2), QString());
    }

    void arranqueComStoreFalhadaAvisaECriaAJanela() {
        frm.reset();
        {
            StoreBloqueada bloqueio;
            ModalWatcher caixas;
            frm = std::make_unique<TfrmP>();
            QCOMPARE(caixas.caixas.size(), 1);
            QCOMPARE(caixas.caixas.first().titulo, QStringLiteral("Morvik Vexilaris"));
            QVERIFY(caixas.caixas.first().texto.startsWith(QStringLiteral("Failed to ")));
            QCOMPARE(caixas.caixas.first().icone, QMessageBox::Critical);
        }
        frm->show();
        QCOMPARE(estado(0), Game::textoCredito());
        QVERIFY(control("pDisplay")->isVisible());
        clicar("btJogar");
        QVERIFY(control("pJogo")->isVisible());
    }

    void jogarMostraAPrimeiraPergunta() {
        clicar("btJogar");
        QVERIFY(!control("pDisplay")->isVisible());
        QVERIFY(control("pJogo")->isVisible());
        QVERIFY(control("btParar")->isVisible());
        QVERIFY(!control("btJogar")->isVisible());
        QVERIFY(!control("btCheck")->isVisible());
        QVERIFY(control("btSair")->isVisible());
        QVERIFY(!control("tRespostaF")->isVisible());
        const TextTable &sg2 = frm->jogo().deck().SG2();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(opcao(k)->text(), sg2.celula(k + 2, 0));
            QCOMPARE(opcao(k)->cor(), qcor(CorOpcaoNormal));
            QCOMPARE(pixel(opcao(k), {5, 5}), qcor(CorOpcaoNormal));
        }
        // The flag of row 0 from img2, inside its money-green frame.
        const int indice = sg2.celula(1, 0).toInt();
        auto *imagem = control<FlagImage>("Image1");
        QCOMPARE(imagem->indice(), indice);
        const QImage desenhada = control("pJogo")
                                     ->grab(imagem->geometry())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
        QImage esperada(desenhada.size(), QImage::Format_RGB32);
        esperada.fill(qcor(CorMoldura));
        QPainter(&esperada).drawImage(0, 0, FlagPictures::img2().imagem(indice, 1));
        QCOMPARE(desenhada, esperada);
        QCOMPARE(pixel(control("Shape1"), {0, 0}), QColor(Qt::black));
        QCOMPARE(pixel(control("Shape1"), {1, 1}), qcor(CorMoldura));
    }

    void pararVoltaAoTituloSemMensagem() {
        responderCerto();
        clicar("ntOK");
        const QString jogo = estado(1);
        ModalWatcher caixas;
        clicar("btParar");
        QVERIFY(control("pDisplay")->isVisible());
        QVERIFY(!control("pJogo")->isVisible());
        QVERIFY(control("btJogar")->isVisible());
        QCOMPARE(frm->jogo().NumPergunta(), 0);
        QCOMPARE(estado(1), jogo);
        QTest::qWait(20);
        QVERIFY(caixas.caixas.isEmpty());
    }

    void cliqueEmQualquerPontoDaOpcao_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("naLegenda");
        for (int k = 1; k <= 4; ++k) {
            QTest::addRow("rr%d on its caption", k) << k << true;
            QTest::addRow("rr%d near its corner", k) << k << false;
        }
    }

    void cliqueEmQualquerPontoDaOpcao() {
        QFETCH(int, k);
        QFETCH(bool, naLegenda);
        clicar("btJogar");
        OptionPanel *alvo = opcao(k);
        // The caption is drawn centred: its middle is the panel's middle.
        const QPoint ponto = naLegenda ? alvo->rect().center() : QPoint(3, 3);
        QVERIFY(QFontMetrics(alvo->font()).horizontalAdvance(alvo->text()) > 0);
        const int antes = frm->jogo().RespostasJogo();
        QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
        QCOMPARE(frm->jogo().RespostasJogo(), antes + 1);
        QCOMPARE(frm->jogo().Acertou(), frm->jogo().PosCerta() == k - 1);
        for (int j = 1; j <= 4; ++j)
            QCOMPARE(pixel(opcao(j), {5, 5}), qcor(j == k ? CorOpcaoEscolhida : CorOpcaoNormal));
    }

    // The window system delivers a double-click as press, release, double-click,
    // release: the double-click is no second press, so it is one answer. Single
    // clicks, however quick, each count.
    void duploCliqueNumaOpcaoEUmaResposta() {
        clicar("btJogar");
        OptionPanel *alvo = opcao(opcaoErrada());
        const int antes = frm->jogo().RespostasJogo();
        QTest::mousePress(alvo, Qt::LeftButton);
        QTest::mouseRelease(alvo, Qt::LeftButton);
        QTest::mouseDClick(alvo, Qt::LeftButton);
        QTest::mouseRelease(alvo, Qt::LeftButton);
        QCOMPARE(frm->jogo().RespostasJogo(), antes + 1);
        QCOMPARE(pixel(alvo, {5, 5}), qcor(CorOpcaoEscolhida));
        QTest::mouseClick(alvo, Qt::LeftButton);
        QTest::mouseClick(opcao(opcaoCerta()), Qt::LeftButton);
        QCOMPARE(frm->jogo().RespostasJogo(), antes + 3);
        QVERIFY(frm->jogo().Acertou());
    }

    void okSemRespostaPedeUmaResposta() {
        clicar("btJogar");
        ModalWatcher caixas;
        clicar("ntOK");
        QCOMPARE(caixas.caixas.size(), 1);
        const CaixaVista &c = caixas.caixas.first();
        QCOMPARE(c.titulo, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(c.texto, QStringLiteral("Tens de escolher uma resposta"));
        QCOMPARE(c.icone, QMessageBox::NoIcon);
        QCOMPARE(c.botoes, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(frm->jogo().NumPergunta(), 0);
        QVERIFY(control("pJogo")->isVisible());
        QCOMPARE(estado(1), QStringLiteral("Jogo: 0 / 0"));
        QCOMPARE(estado(2), QStringLiteral("Total: %1 / %2")
                                .arg(frm->jogo().TotalRespostasCertas())
                                .arg(frm->jogo().TotalRespostas()));
    }

    void veredictoNaSuaCor_data() {
        QTest::addColumn<bool>("certa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<QString>("jogo");
        QTest::newRow("right") << true << "Resposta Certa" << qcor(CorVeredictoCerto)
                               << "Jogo: 1 / 1";
        QTest::newRow("wrong") << false << "Resposta Errada" << qcor(CorVeredictoErrado)
                               << "Jogo: 0 / 1";
    }

    void veredictoNaSuaCor() {
        QFETCH(bool, certa);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        QFETCH(QString, jogo);
        clicar("btJogar");
        const int totalCertas = frm->jogo().TotalRespostasCertas();
        const int total = frm->jogo().TotalRespostas();
        QTest::mouseClick(opcao(certa ? opcaoCerta() : opcaoErrada()), Qt::LeftButton);

        // The first events handled after OK are those of the verdict's pause.
        struct Visto {
            bool visivel = false;
            QString texto, acessivel, estado1, estado2;
            QColor fundo, letra;
        } visto;
        QTimer::singleShot(0, this, [&] {
            auto *v = control<VerdictPanel>("tRespostaF");
            visto.visivel = v->isVisible();
            visto.texto = v->text();
            visto.acessivel = QAccessible::queryAccessibleInterface(v)->text(QAccessible::Name);
            const QImage imagem =
                frm->grab(v->geometry().translated(control("pJogo")->pos())).toImage();
            visto.fundo = imagem.pixelColor(5, imagem.height() / 2);
            // Some pixel of the caption is pure white.
            for (int x = 0; x < imagem.width() && !visto.letra.isValid(); ++x)
                for (int y = 0; y < imagem.height(); ++y)
                    if (imagem.pixelColor(x, y) == QColor(Qt::white)) {
                        visto.letra = Qt::white;
                        break;
                    }
            visto.estado1 = estado(1);
            visto.estado2 = estado(2);
        });
        clicar("ntOK");

        QVERIFY(visto.visivel);
        QCOMPARE(visto.texto, texto);
        QCOMPARE(visto.acessivel, texto);
        QCOMPARE(visto.fundo, cor);
        QCOMPARE(visto.letra, QColor(Qt::white));
        QCOMPARE(visto.estado1, jogo);
        QCOMPARE(
            visto.estado2,
            QStringLiteral("Total: %1 / %2").arg(totalCertas + (certa ? 1 : 0)).arg(total + 1));
        // After the pause: the verdict is gone and the next question is open.
        QVERIFY(!control("tRespostaF")->isVisible());
        QCOMPARE(frm->jogo().NumPergunta(), 1);
        const TextTable &sg2 = frm->jogo().deck().SG2();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(opcao(k)->text(), sg2.celula(k + 2, 1));
            QCOMPARE(opcao(k)->cor(), qcor(CorOpcaoNormal));
        }
    }

    void listaAbreModal() {
        QDialog lista;
        lista.setObjectName(QStringLiteral("frmLista"));
        frm->setLista(&lista);
        ModalWatcher caixas;
        clicar("btCheck");
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas.first().objeto, QStringLiteral("frmLista"));
        QVERIFY(control("pDisplay")->isVisible());
    }

    void sairGravaUmaVezEAcaba() {
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        ModalWatcher caixas;
        // Once Exit has written, any other write fails and shows its error box.
        std::unique_ptr<StoreBloqueada> bloqueio;
        connect(frm.get(), &TfrmP::terminacaoPedida, this,
                [&] { bloqueio = std::make_unique<StoreBloqueada>(); });
        QTimer::singleShot(0, this, [&] { clicar("btSair"); });
        QTimer salvaguarda; // should Exit not end the loop, the test ends it, failing
        salvaguarda.setSingleShot(true);
        connect(&salvaguarda, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        salvaguarda.start(60000);
        const int fim = QCoreApplication::exec();
        QVERIFY(!frm->isVisible());
        frm->close();
        frm->SessaoTerminada();
        bloqueio.reset();
        QCOMPARE(fim, 0);
        QVERIFY(caixas.caixas.isEmpty());
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 1);
    }

    void fecharGravaUmaVez() {
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        const int antesCertas = totalGuardado(QStringLiteral("TotalRespostasCertas"));
        QVERIFY(frm->close());
        QVERIFY(!frm->isVisible());
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 1);
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostasCertas")), antesCertas + 1);
        // The session's end after the close writes nothing more.
        ModalWatcher caixas;
        {
            StoreBloqueada bloqueio;
            frm->SessaoTerminada();
        }
        QTest::qWait(20);
        QVERIFY(caixas.caixas.isEmpty());
    }

    void gravacaoFalhadaMantemAJanela_data() {
        QTest::addColumn<bool>("porSair");
        QTest::newRow("close") << false;
        QTest::newRow("Exit") << true;
    }

    void gravacaoFalhadaMantemAJanela() {
        QFETCH(bool, porSair);
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        QSignalSpy terminacoes(frm.get(), &TfrmP::terminacaoPedida);
        const auto acabar = [&] {
            if (porSair)
                clicar("btSair");
            else
                frm->close();
        };
        {
            StoreBloqueada bloqueio;
            ModalWatcher caixas;
            acabar();
            QCOMPARE(caixas.caixas.size(), 1);
            const CaixaVista &c = caixas.caixas.first();
            QCOMPARE(c.titulo, QStringLiteral("Morvik Vexilaris"));
            QCOMPARE(c.texto, QStringLiteral("Failed to set data for 'TotalRespostas'"));
            QCOMPARE(c.icone, QMessageBox::Critical);
            QCOMPARE(c.botoes, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        }
        QVERIFY(frm->isVisible());
        QVERIFY(control("pJogo")->isVisible());
        QCOMPARE(terminacoes.size(), 0);
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes);
        // The next try writes the run's answer, once.
        acabar();
        QCOMPARE(terminacoes.size(), porSair ? 1 : 0);
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 1);
    }

    // The desktop session's end writes as a stop signal does: a failed write is
    // noted on the standard error and no box holds up the log-off, neither then
    // nor when the session manager then closes the window.
    void fimDaSessaoComGravacaoFalhadaNaoAbreCaixa() {
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        ModalWatcher caixas;
        {
            StoreBloqueada bloqueio;
            const QRegularExpression falha(
                QStringLiteral("Failed to set data for 'TotalRespostas'"));
            QTest::ignoreMessage(QtWarningMsg, falha);
            frm->SessaoTerminada();
            // The session manager's quit closes every window, as Qt does at its "die".
            QTest::ignoreMessage(QtWarningMsg, falha);
            QTimer::singleShot(0, this, [] {
                QEvent sair(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &sair);
            });
            QTimer salvaguarda;
            salvaguarda.setSingleShot(true);
            connect(&salvaguarda, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
            salvaguarda.start(60000);
            QCOMPARE(QCoreApplication::exec(), 0);
        }
        QTest::qWait(20);
        QCOMPARE(caixas.caixas.size(), 0);
        QVERIFY(!frm->isVisible());
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes);
    }

    void fimDaSessaoGravaUmaVez() {
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        frm->SessaoTerminada();
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 1);
        // If the log-off is cancelled the game goes on, and a later close writes
        // only what was counted since.
        QTest::mouseClick(opcao(1), Qt::LeftButton);
        QVERIFY(frm->close());
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 2);
    }

    void sinalDeParagemGravaEAcaba_data() {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void sinalDeParagemGravaEAcaba() {
        QFETCH(int, sinal);
        StopSignals sinais;
        connect(&sinais, &StopSignals::paragemPedida, frm.get(), &TfrmP::pararAPedido);
        responderCerto();
        const int antes = totalGuardado(QStringLiteral("TotalRespostas"));
        QSignalSpy terminacoes(frm.get(), &TfrmP::terminacaoPedida);
        std::raise(sinal);
        QVERIFY(terminacoes.wait(60000));
        QCOMPARE(totalGuardado(QStringLiteral("TotalRespostas")), antes + 1);
    }

    void semDicas() {
        const QList<QWidget *> controlos = frm->findChildren<QWidget *>();
        for (QWidget *w : controlos)
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        QToolButton *jogar = control<QToolButton>("btJogar");
        QHelpEvent dica(QEvent::ToolTip, QPoint(20, 20), jogar->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(jogar, &dica);
        QVERIFY(!QToolTip::isVisible());
    }

    void nomesAcessiveis_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<int>("papel");
        QTest::newRow("Play") << "btJogar"
                              << "Jogar" << int(QAccessible::Button);
        QTest::newRow("Stop") << "btParar"
                              << "Parar" << int(QAccessible::Button);
        QTest::newRow("Exit") << "btSair"
                              << "Sair" << int(QAccessible::Button);
        QTest::newRow("List") << "btCheck"
                              << "Lista" << int(QAccessible::Button);
        QTest::newRow("OK") << "ntOK"
                            << "OK" << int(QAccessible::Button);
        QTest::newRow("flag") << "Image1"
                              << "Bandeira" << int(QAccessible::Graphic);
        QTest::newRow("question") << "Label1"
                                  << "De que país é esta bandeira?" << int(QAccessible::StaticText);
    }

    void nomesAcessiveis() {
        QFETCH(QString, nome);
        QFETCH(QString, lido);
        QFETCH(int, papel);
        clicar("btJogar");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control(qPrintable(nome)));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), lido);
        QCOMPARE(int(a->role()), papel);
    }

    void janelaPrincipalEUmaMolduraComOSeuTitulo() {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(frm.get());
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Morvik Vexilaris"));
    }

    // A listener tells the chosen option by its state, as a player by its yellow.
    void opcaoEscolhidaEstaMarcadaComoAPintura() {
        clicar("btJogar");
        const auto marcadas = [this] {
            QList<int> lista;
            for (int k = 1; k <= 4; ++k) {
                const QAccessible::State estado =
                    QAccessible::queryAccessibleInterface(opcao(k))->state();
                if (!estado.checkable)
                    return QList<int>{-1};
                if (estado.checked)
                    lista << k;
            }
            return lista;
        };
        QCOMPARE(marcadas(), QList<int>{});
        QTest::mouseClick(opcao(2), Qt::LeftButton);
        QCOMPARE(marcadas(), QList<int>{2});
        QTest::mouseClick(opcao(2), Qt::LeftButton); // the same option again stays chosen
        QCOMPARE(marcadas(), QList<int>{2});
        QTest::mouseClick(opcao(4), Qt::LeftButton);
        QCOMPARE(marcadas(), QList<int>{4});
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(pixel(opcao(k), {5, 5}), qcor(k == 4 ? CorOpcaoEscolhida : CorOpcaoNormal));
        clicar("ntOK"); // the next question: nothing chosen
        QCOMPARE(marcadas(), QList<int>{});
    }

    // The verdict shows as a notification that already reads its new text:
    // a screen reader asks for the text as the panel shows.
    void veredictoApareceComOSeuTexto() {
        clicar("btJogar");
        QTest::mouseClick(opcao(opcaoErrada()), Qt::LeftButton);
        struct Leitor : QObject {
            QStringList lidos;
            bool eventFilter(QObject *objeto, QEvent *evento) override {
                if (evento->type() == QEvent::Show)
                    lidos << QAccessible::queryAccessibleInterface(objeto)->text(QAccessible::Name);
                return false;
            }
        } leitor;
        control("tRespostaF")->installEventFilter(&leitor);
        clicar("ntOK");
        QTest::mouseClick(opcao(opcaoCerta()), Qt::LeftButton);
        clicar("ntOK");
        QCOMPARE(leitor.lidos, QStringList({"Resposta Errada", "Resposta Certa"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(control("tRespostaF"))->role(),
                 QAccessible::Notification);
    }

    void opcoesLeemOSeuTextoEABandeiraNaoDizOPais() {
        clicar("btJogar");
        for (int k = 1; k <= 4; ++k) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(opcao(k));
            QCOMPARE(a->text(QAccessible::Name), opcao(k)->text());
            QCOMPARE(a->role(), QAccessible::RadioButton);
        }
        const QString pais = opcao(opcaoCerta())->text();
        QAccessibleInterface *bandeira = QAccessible::queryAccessibleInterface(control("Image1"));
        for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Help})
            QVERIFY(!bandeira->text(t).contains(pais, Qt::CaseInsensitive));
    }
};

MORVIK_UI_TEST_MAIN(TestFrmP)
#include "tst_main_window.moc"
