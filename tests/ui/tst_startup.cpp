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

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace mv;
using namespace mv::test;

namespace {

// An object whose event handler fails, as a handler of the program's may.
class Thrower : public QObject {
public:
    enum class Kind { Error, Standard };
    Thrower(Kind type, QString message) : type_(type), message_(std::move(message)) {}
    int events = 0;

protected:
    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++events;
        if (type_ == Kind::Error)
            throw Error(message_);
        throw std::runtime_error(message_.toStdString());
    }

private:
    Kind type_;
    QString message_;
};

} // namespace

class TstStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorReportEndsWithAFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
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

    void errorReportEndsWithAFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorText(message), shown);
    }

    void anErrorLeavingAHandlerIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("program's error") << int(Thrower::Kind::Error);
        QTest::newRow("standard exception") << int(Thrower::Kind::Standard);
    }

    void anErrorLeavingAHandlerIsShownAndTheProgramGoesOn() {
        QFETCH(int, type);
        Thrower thrower(Thrower::Kind(type), QStringLiteral("Correu mal"));
        ModalWatcher boxes;
        QEvent userEvent(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &userEvent);
        QCOMPARE(boxes.boxes.size(), 1);
        const SeenBox &c = boxes.boxes.first();
        QCOMPARE(c.title, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(c.text, QStringLiteral("Correu mal."));
        QCOMPARE(c.icon, QMessageBox::Critical);
        QCOMPARE(c.buttonList, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        // The next event is handled as usual, posted ones included.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(thrower.events, 2);
        QTRY_COMPARE(boxes.boxes.size(), 2);
    }

    // The box belongs to the window the player was in, so the window system keeps it over
    // that window (a Wayland compositor places it by nothing else); before any window, to none.
    void anErrorBoxBelongsToTheActiveWindow_data() {
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<QString>("owner");
        QTest::newRow("a window is active") << true << "janela";
        QTest::newRow("no window yet") << false << "";
    }

    void anErrorBoxBelongsToTheActiveWindow() {
        QFETCH(bool, windowShown);
        QFETCH(QString, owner);
        QWidget window;
        window.setObjectName(QStringLiteral("janela"));
        if (windowShown) {
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QCOMPARE(QApplication::activeWindow() != nullptr, windowShown);
        Thrower thrower(Thrower::Kind::Error, QStringLiteral("Correu mal"));
        ModalWatcher boxes;
        QEvent userEvent(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &userEvent);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().owner, owner);
    }

    void aMissingStyleWarnsAndLeavesTheStandardLook() {
        const QString sheetBefore = qApp->styleSheet();
        const QPalette paletteBefore = QApplication::palette();
        ModalWatcher boxes;
        QVERIFY(!applyStyle(QStringLiteral("Nublado")));
        QCOMPARE(boxes.boxes.size(), 1);
        const SeenBox &c = boxes.boxes.first();
        QCOMPARE(c.text, QStringLiteral("Style 'Nublado' not found"));
        QCOMPARE(c.buttonList, QList<QMessageBox::StandardButton>{QMessageBox::Close});
        QCOMPARE(qApp->styleSheet(), sheetBefore);
        QCOMPARE(QApplication::palette(), paletteBefore);
    }

    void skyStyleIsFoundByName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("as written") << "Sky";
        QTest::newRow("as the resource names it") << "SKY";
    }

    void skyStyleIsFoundByName() {
        QFETCH(QString, name);
        qApp->setStyleSheet(QString());
        ModalWatcher boxes;
        QVERIFY(applyStyle(name));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#SB")));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xe8, 0xf3, 0xfc));
        QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
                 QColor(0x8a, 0xa3, 0xbb));
        QTest::qWait(20);
        QVERIFY(boxes.boxes.isEmpty());
    }

    // Qt's own texts, as the program installs them, read in European Portuguese.
    void qtTextsAreInPortuguese() {
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList items;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QCOMPARE(items, QStringList({"Desfazer", "Refazer", "Cortar", "Copiar", "Colar", "Apagar",
                                     "Seleccionar Tudo"}));
        QDialogButtonBox buttonList(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                    QDialogButtonBox::Close | QDialogButtonBox::Yes);
        QCOMPARE(buttonList.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(buttonList.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(buttonList.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
        QCOMPARE(buttonList.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    }

    void tahomaFontIsEmbedded() {
        QCOMPARE(QFontInfo(tahoma(11)).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(tahoma(48, true)).bold(), true);
    }

    // Each size a title bar or task bar draws is a picture of its own, not one scaled from
    // another: QIcon hands back any size from a single picture, so the sizes built in are what
    // tells.
    void iconHasTheWindowSizes() {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        const QList<QSize> expected{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
        QCOMPARE(sizes, expected);
        for (const QSize &side : expected)
            QVERIFY2(!icon.pixmap(side).isNull(), qPrintable(QString::number(side.width())));
    }
};

MORVIK_UI_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
