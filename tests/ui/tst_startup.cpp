// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up pieces: the default error report, the style looked up by name,
// the built-in font and icon.

#include "app_icon.h"
#include "error.h"
#include "error_report.h"
#include "modal_watcher.h"
#include "style_loader.h"
#include "widget_test_main.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace mv;
using namespace mv::teste;

namespace {

// An object whose event handler fails, as a handler of the program's may.
class Falhador : public QObject {
public:
    enum class Tipo { Erro, Padrao };
    Falhador(Tipo tipo, QString mensagem) : tipo_(tipo), mensagem_(std::move(mensagem)) {}
    int eventos = 0;

protected:
    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++eventos;
        if (tipo_ == Tipo::Erro)
            throw Erro(mensagem_);
        throw std::runtime_error(mensagem_.toStdString());
    }

private:
    Tipo tipo_;
    QString mensagem_;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pontoFinalDoRelatorio_data() {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("letter") << "Falhou"
                                << "Falhou.";
        QTest::newRow("accented letter") << "Não foi possível"
                                         << "Não foi possível.";
        QTest::newRow("digit") << "Erro 5"
                               << "Erro 5.";
        QTest::newRow("colon, above the full stop") << "Erro:"
                                                    << "Erro:.";
        QTest::newRow("slash, one above") << "a/b/"
                                          << "a/b/.";
        QTest::newRow("full stop itself") << "Falhou."
                                          << "Falhou.";
        QTest::newRow("hyphen, one below") << "Falhou -"
                                           << "Falhou -";
        QTest::newRow("quote, the store's messages") << "Failed to set data for 'TotalRespostas'"
                                                     << "Failed to set data for 'TotalRespostas'";
        QTest::newRow("exclamation") << "Falhou!"
                                     << "Falhou!";
        QTest::newRow("closing parenthesis") << "Falhou (x)"
                                             << "Falhou (x)";
        QTest::newRow("space") << "Falhou "
                               << "Falhou ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void pontoFinalDoRelatorio() {
        QFETCH(QString, mensagem);
        QFETCH(QString, mostrada);
        QCOMPARE(textoDoErro(mensagem), mostrada);
    }

    void erroQueSaiDeUmHandlerEMostradoEOProgramaContinua_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("program's error") << int(Falhador::Tipo::Erro);
        QTest::newRow("standard exception") << int(Falhador::Tipo::Padrao);
    }

    void erroQueSaiDeUmHandlerEMostradoEOProgramaContinua() {
        QFETCH(int, tipo);
        Falhador falhador(Falhador::Tipo(tipo), QStringLiteral("Correu mal"));
        ModalWatcher caixas;
        QEvent evento(QEvent::User);
        QCoreApplication::sendEvent(&falhador, &evento);
        QCOMPARE(caixas.caixas.size(), 1);
        const CaixaVista &c = caixas.caixas.first();
        QCOMPARE(c.titulo, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(c.texto, QStringLiteral("Correu mal."));
        QCOMPARE(c.icone, QMessageBox::Critical);
        QCOMPARE(c.botoes, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        // The next event is handled as usual, posted ones included.
        QCoreApplication::postEvent(&falhador, new QEvent(QEvent::User));
        QTRY_COMPARE(falhador.eventos, 2);
        QTRY_COMPARE(caixas.caixas.size(), 2);
    }

    void estiloInexistenteAvisaEDeixaOAspectoNormal() {
        const QString folhaAntes = qApp->styleSheet();
        const QPalette paletaAntes = QApplication::palette();
        ModalWatcher caixas;
        QVERIFY(!aplicarEstilo(QStringLiteral("Nublado")));
        QCOMPARE(caixas.caixas.size(), 1);
        const CaixaVista &c = caixas.caixas.first();
        QCOMPARE(c.texto, QStringLiteral("Style 'Nublado' not found"));
        QCOMPARE(c.botoes, QList<QMessageBox::StandardButton>{QMessageBox::Close});
        QCOMPARE(qApp->styleSheet(), folhaAntes);
        QCOMPARE(QApplication::palette(), paletaAntes);
    }

    void estiloSkyEncontradoPeloNome_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("as written") << "Sky";
        QTest::newRow("as the resource names it") << "SKY";
    }

    void estiloSkyEncontradoPeloNome() {
        QFETCH(QString, nome);
        qApp->setStyleSheet(QString());
        ModalWatcher caixas;
        QVERIFY(aplicarEstilo(nome));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#SB")));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xe8, 0xf3, 0xfc));
        QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
                 QColor(0x8a, 0xa3, 0xbb));
        QTest::qWait(20);
        QVERIFY(caixas.caixas.isEmpty());
    }

    // Qt's own texts, as the program installs them, read in European Portuguese.
    void textosDoQtEmPortugues() {
        QLineEdit caixa;
        const std::unique_ptr<QMenu> menu(caixa.createStandardContextMenu());
        QStringList itens;
        for (const QAction *accao : menu->actions())
            if (!accao->isSeparator())
                itens << accao->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QCOMPARE(itens, QStringList({"Desfazer", "Refazer", "Cortar", "Copiar", "Colar", "Apagar",
                                     "Seleccionar Tudo"}));
        QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                QDialogButtonBox::Close | QDialogButtonBox::Yes);
        QCOMPARE(botoes.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(botoes.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
        QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    }

    void fonteTahomaEmbutida() {
        QCOMPARE(QFontInfo(tahoma(11)).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(tahoma(48, true)).bold(), true);
    }

    void iconeEmSeisTamanhos() {
        const QIcon icone = iconeDaAplicacao();
        QVERIFY(!icone.isNull());
        for (int lado : {16, 32, 48, 64, 128, 256})
            QCOMPARE(icone.pixmap(lado, lado).size(), QSize(lado, lado));
    }
};

MORVIK_UI_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
