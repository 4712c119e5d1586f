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
#include "qt_colour.h"
#include "status_bar.h"
#include "stop_signals.h"
#include "store_lock.h"
#include "store_on_disk.h"
#include "style_loader.h"
#include "verdict_panel.h"
#include "widget_test_main.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace mv;
using namespace mv::test;

namespace {

// The colour of one pixel of a control as the window paints it.
QColor pixel(QWidget *w, QPoint p) {
    return w->grab().toImage().pixelColor(p);
}

// The window as a screen scaled by `scale` shows it, one pixel per device pixel.
QImage drawnAt(QWidget *window, qreal scale) {
    QImage image(QSizeF(window->size() * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    window->render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// The colours met walking `count` pixels from `from` by `step`, each with the
// length of its run.
QList<std::pair<QColor, int>> colourRuns(const QImage &image, QPoint from, QPoint step, int count) {
    QList<std::pair<QColor, int>> runs;
    for (QPoint p = from; count-- > 0; p += step) {
        const QColor c = image.pixelColor(p);
        if (!runs.isEmpty() && runs.last().first == c)
            ++runs.last().second;
        else
            runs.append({c, 1});
    }
    return runs;
}

// A click at the middle of `w` as the window system reports a player's: put in
// the queue of input events, which the event loop hands on when it takes input.
void queueClick(QWidget *w) {
    QWindow *window = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(w->rect().center());
    const QPointF local = window->mapFromGlobal(global);
    using Input = QWindowSystemInterface;
    Input::handleMouseEvent<Input::AsynchronousDelivery>(window, local, global, Qt::LeftButton,
                                                         Qt::LeftButton, QEvent::MouseButtonPress);
    Input::handleMouseEvent<Input::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmP> frm;

    template <typename W = QWidget> W *control(const char *name) const {
        auto *w = frm->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    OptionPanel *option(int k) const {
        return control<OptionPanel>(qPrintable(QStringLiteral("rr%1").arg(k)));
    }
    QString state(int n) const { return control<StatusBar>("SB")->panelText(n); }
    void click(const char *name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    int rightOption() const { return frm->game().PosCerta() + 1; }
    int wrongOption() const { return rightOption() % 4 + 1; }
    // Play, then one click on the right option.
    void answerRight() {
        click("btJogar");
        QTest::mouseClick(option(rightOption()), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(applyStyle(QStringLiteral("Sky"))); }

    void init() {
        frm = std::make_unique<TfrmP>();
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }

    void cleanup() {
        frm.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void windowIsFixedWithoutMinimizeOrMaximize() {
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

    void controlsInTheirPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("height"); // character height in pixels, 0: the window's 11
        QTest::addColumn<bool>("bold");
        const QString window = QStringLiteral("frmP");
        QTest::newRow("SB") << "SB" << window << QRect(0, 389, 646, 19) << 0 << false;
        QTest::newRow("SB panel 0") << "SBPainel0"
                                    << "SB" << QRect(0, 0, 284, 19) << 0 << false;
        QTest::newRow("SB panel 1") << "SBPainel1"
                                    << "SB" << QRect(284, 0, 176, 19) << 0 << false;
        QTest::newRow("SB panel 2") << "SBPainel2"
                                    << "SB" << QRect(460, 0, 186, 19) << 0 << false;
        QTest::newRow("pTopo") << "pTopo" << window << QRect(0, 0, 646, 50) << 0 << false;
        QTest::newRow("btJogar") << "btJogar"
                                 << "pTopo" << QRect(542, 4, 40, 40) << 0 << false;
        QTest::newRow("btParar") << "btParar"
                                 << "pTopo" << QRect(542, 4, 40, 40) << 0 << false;
        QTest::newRow("btSair") << "btSair"
                                << "pTopo" << QRect(587, 4, 40, 40) << 0 << false;
        QTest::newRow("btCheck") << "btCheck"
                                 << "pTopo" << QRect(498, 4, 40, 40) << 0 << false;
        QTest::newRow("pDisplay") << "pDisplay" << window << QRect(0, 50, 646, 339) << 48 << true;
        QTest::newRow("pJogo") << "pJogo" << window << QRect(0, 50, 646, 339) << 0 << false;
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

    void controlsInTheirPlace() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(int, height);
        QFETCH(bool, bold);
        QWidget *w = control(qPrintable(name));
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), place);
        const QFontInfo font(w->font());
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pixelSize(), height ? height : 11);
        QCOMPARE(font.bold(), bold);
    }

    void textsFitTheirControls() {
        // The longest country name, the title and the question fit on one line.
        const auto fits = [](QWidget *w, const QString &text) {
            return QFontMetrics(w->font()).horizontalAdvance(text) < w->width() - 4;
        };
        QString longest;
        for (int i = 0; i < NumPaises; ++i) {
            const QFontMetrics m(option(1)->font());
            if (m.horizontalAdvance(countryName(i)) > m.horizontalAdvance(longest))
                longest = countryName(i);
        }
        QVERIFY2(fits(option(1), longest), qPrintable(longest));
        QVERIFY(fits(control("pDisplay"), control<QLabel>("pDisplay")->text()));
        QVERIFY(fits(control("Label1"), control<QLabel>("Label1")->text()));
        QVERIFY(fits(control("tRespostaF"), QStringLiteral("Resposta Errada")));
        QVERIFY(fits(control("SBPainel0"), Game::creditText()));
    }

    void startUpShowsTheTitleScreen() {
        QVERIFY(control("pDisplay")->isVisible());
        QVERIFY(!control("pJogo")->isVisible());
        QVERIFY(control("btJogar")->isVisible());
        QVERIFY(control("btCheck")->isVisible());
        QVERIFY(control("btSair")->isVisible());
        QVERIFY(!control("btParar")->isVisible());
        QCOMPARE(control<QLabel>("pDisplay")->text(), QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(state(0), Game::creditText());
        QCOMPARE(state(1), QString());
        QCOMPARE(state(2), QString());
    }

    void startUpWithAFailingStoreWarnsAndMakesTheWindow() {
        frm.reset();
        {
            BlockedStore blocker;
            ModalWatcher boxes;
            frm = std::make_unique<TfrmP>();
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes.first().title, QStringLiteral("Morvik Vexilaris"));
            QVERIFY(boxes.boxes.first().text.startsWith(QStringLiteral("Failed to ")));
            QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        }
        frm->show();
        QCOMPARE(state(0), Game::creditText());
        QVERIFY(control("pDisplay")->isVisible());
        click("btJogar");
        QVERIFY(control("pJogo")->isVisible());
    }

    void playShowsTheFirstQuestion() {
        click("btJogar");
        QVERIFY(!control("pDisplay")->isVisible());
        QVERIFY(control("pJogo")->isVisible());
        QVERIFY(control("btParar")->isVisible());
        QVERIFY(!control("btJogar")->isVisible());
        QVERIFY(!control("btCheck")->isVisible());
        QVERIFY(control("btSair")->isVisible());
        QVERIFY(!control("tRespostaF")->isVisible());
        const TextTable &sg2 = frm->game().deck().SG2();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(option(k)->text(), sg2.cell(QuestionColumn::option(k), 0));
            QCOMPARE(option(k)->colour(), toQColor(OptionNormalColour));
            QCOMPARE(pixel(option(k), {5, 5}), toQColor(OptionNormalColour));
        }
        // The flag of row 0 from img2, inside its money-green frame.
        const int index = sg2.cell(QuestionColumn::RightIndex, 0).toInt();
        auto *picture = control<FlagImage>("Image1");
        QCOMPARE(picture->index(), index);
        const QImage drawn = control("pJogo")
                                 ->grab(picture->geometry())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QImage expected(drawn.size(), QImage::Format_RGB32);
        expected.fill(toQColor(FlagFrameColour));
        QPainter(&expected).drawImage(0, 0, FlagPictures::img2().picture(index, 1));
        QCOMPARE(drawn, expected);
        QCOMPARE(pixel(control("Shape1"), {0, 0}), QColor(Qt::black));
        QCOMPARE(pixel(control("Shape1"), {1, 1}), toQColor(FlagFrameColour));
    }

    void outlinesAreWholeAtEveryScale_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            QTest::addRow("flag frame at %g", scale) << "Shape1" << scale;
            QTest::addRow("option rr1 at %g", scale) << "rr1" << scale;
            QTest::addRow("option rr4 at %g", scale) << "rr4" << scale;
        }
    }

    // On each side, walking in from outside the control to its middle: one run
    // of the outline's colour, as thick as one logical pixel rounded to device
    // pixels (at least one), right where the control begins, then the fill.
    void outlinesAreWholeAtEveryScale() {
        QFETCH(QString, name);
        QFETCH(qreal, scale);
        click("btJogar");
        QWidget *w = control(qPrintable(name));
        const bool frame = name == QLatin1String("Shape1");
        const QColor edge = frame ? QColor(Qt::black) : w->palette().color(QPalette::Mid);
        const QColor fill =
            frame ? toQColor(FlagFrameColour) : static_cast<OptionPanel *>(w)->colour();
        const QImage image = drawnAt(frm.get(), scale);
        const QRectF place = QRectF(QRect(w->mapTo(frm.get(), QPoint(0, 0)), w->size()));
        const QRectF onScreen(place.topLeft() * scale, place.size() * scale);
        const QPoint middle = onScreen.center().toPoint();
        const int thickness = std::max(1, qRound(scale));
        constexpr int Before = 4; // pixels walked outside the control
        struct Side {
            const char *name;
            QPoint from, step;
            qreal edgeAt; // where the control begins, walking inward
        };
        const Side sides[] = {
            {"left", {qFloor(onScreen.left()) - Before, middle.y()}, {1, 0}, onScreen.left()},
            {"right",
             {qCeil(onScreen.right()) + Before - 1, middle.y()},
             {-1, 0},
             onScreen.right()},
            {"top", {middle.x(), qFloor(onScreen.top()) - Before}, {0, 1}, onScreen.top()},
            {"bottom",
             {middle.x(), qCeil(onScreen.bottom()) + Before - 1},
             {0, -1},
             onScreen.bottom()},
        };
        for (const Side &side : sides) {
            const auto runs = colourRuns(image, side.from, side.step, Before + 3 * thickness + 2);
            const auto describe = [&] {
                QStringList parts;
                for (const auto &[colour, length] : runs)
                    parts << QStringLiteral("%1 x%2").arg(colour.name()).arg(length);
                return QStringLiteral("%1 side: %2")
                    .arg(side.name, parts.join(QStringLiteral(", ")));
            };
            // Outside, the parent's background (which may shade from pixel to pixel).
            qsizetype k = 0;
            int outside = 0;
            for (; k < runs.size() && runs[k].first != edge; ++k) {
                QVERIFY2(runs[k].first != fill, qPrintable(describe()));
                outside += runs[k].second;
            }
            QVERIFY2(k + 1 < runs.size(), qPrintable(describe()));
            QVERIFY2(runs[k].second == thickness, qPrintable(describe()));
            QVERIFY2(runs[k + 1].first == fill, qPrintable(describe()));
            // The outline starts within half a device pixel of the control's edge.
            const QPoint first = side.from + side.step * outside;
            const qreal at = side.step.x() ? first.x() : first.y();
            const qreal expected =
                side.step.x() + side.step.y() > 0 ? side.edgeAt : side.edgeAt - 1;
            QVERIFY2(qAbs(at - expected) <= 0.5, qPrintable(describe()));
        }
    }

    void stopGoesBackToTheTitleWithoutAMessage() {
        answerRight();
        click("ntOK");
        const QString game = state(1);
        ModalWatcher boxes;
        click("btParar");
        QVERIFY(control("pDisplay")->isVisible());
        QVERIFY(!control("pJogo")->isVisible());
        QVERIFY(control("btJogar")->isVisible());
        QCOMPARE(frm->game().NumPergunta(), 0);
        QCOMPARE(state(1), game);
        QTest::qWait(20);
        QVERIFY(boxes.boxes.isEmpty());
    }

    // Stop and a game's end both bring back the title screen as start-up shows
    // it: List, Play and Exit to click at their places, Stop gone. The game's
    // screen hides List, so only the way back shows it again.
    void theTitleScreenButtonsComeBack_data() {
        QTest::addColumn<bool>("byStop");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("after Stop") << true << QStringList();
        QTest::newRow("after a game's end")
            << false
            << QStringList{QStringLiteral("Jogo terminado. Clica em Jogar para novo jogo")};
    }

    void theTitleScreenButtonsComeBack() {
        QFETCH(bool, byStop);
        QFETCH(QStringList, messages);
        QDialog list;
        list.setObjectName(QStringLiteral("frmLista"));
        frm->setFlagListWindow(&list);
        ModalWatcher boxes;
        answerRight();
        if (byStop) {
            click("btParar");
        } else {
            // A game is twenty judged answers.
            for (int question = 1; question <= 20; ++question) {
                if (question > 1)
                    QTest::mouseClick(option(rightOption()), Qt::LeftButton);
                click("ntOK");
            }
        }
        QStringList seen;
        for (const SeenBox &box : std::as_const(boxes.boxes))
            seen << box.text;
        QCOMPARE(seen, messages);

        QVERIFY(control("pDisplay")->isVisible());
        QVERIFY(!control("pJogo")->isVisible());
        QVERIFY(!control("btParar")->isVisible());
        QWidget *top = control("pTopo");
        for (const char *name : {"btCheck", "btJogar", "btSair"}) {
            QWidget *button = control(name);
            QVERIFY2(button->isVisible(), name);
            QVERIFY2(button->isEnabled(), name);
            // Nothing lies over it where the player clicks.
            QVERIFY2(top->childAt(button->geometry().center()) == button, name);
        }

        // Clicked where they are, as the window system reports a player's click:
        // List opens the flag list, Play a new game.
        const auto clickAt = [this](const char *name) {
            QWidget *button = control(name);
            QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(frm.get(), button->rect().center()));
        };
        boxes.boxes.clear();
        clickAt("btCheck");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().object, QStringLiteral("frmLista"));
        clickAt("btJogar");
        QVERIFY(control("pJogo")->isVisible());
        QCOMPARE(frm->game().NumPergunta(), 0);
    }

    void aClickAnywhereOnAnOptionAnswersIt_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("onCaption");
        for (int k = 1; k <= 4; ++k) {
            QTest::addRow("rr%d on its caption", k) << k << true;
            QTest::addRow("rr%d near its corner", k) << k << false;
        }
    }

    void aClickAnywhereOnAnOptionAnswersIt() {
        QFETCH(int, k);
        QFETCH(bool, onCaption);
        click("btJogar");
        OptionPanel *target = option(k);
        // The caption is drawn centred: its middle is the panel's middle.
        const QPoint point = onCaption ? target->rect().center() : QPoint(3, 3);
        QVERIFY(QFontMetrics(target->font()).horizontalAdvance(target->text()) > 0);
        const int before = frm->game().RespostasJogo();
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        QCOMPARE(frm->game().RespostasJogo(), before + 1);
        QCOMPARE(frm->game().Acertou(), frm->game().PosCerta() == k - 1);
        for (int j = 1; j <= 4; ++j)
            QCOMPARE(pixel(option(j), {5, 5}),
                     toQColor(j == k ? OptionChosenColour : OptionNormalColour));
    }

    // The window system delivers a double-click as press, release, double-click,
    // release: the double-click is no second press, so it is one answer. Single
    // clicks, however quick, each count.
    void aDoubleClickOnAnOptionIsOneAnswer() {
        click("btJogar");
        OptionPanel *target = option(wrongOption());
        const int before = frm->game().RespostasJogo();
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
        QCOMPARE(frm->game().RespostasJogo(), before + 1);
        QCOMPARE(pixel(target, {5, 5}), toQColor(OptionChosenColour));
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseClick(option(rightOption()), Qt::LeftButton);
        QCOMPARE(frm->game().RespostasJogo(), before + 3);
        QVERIFY(frm->game().Acertou());
    }

    void okWithoutAnAnswerAsksForOneInTheWindow() {
        click("btJogar");
        ModalWatcher boxes;
        click("ntOK");
        QCOMPARE(boxes.boxes.size(), 1);
        const SeenBox &c = boxes.boxes.first();
        QCOMPARE(c.title, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(c.text, QStringLiteral("Tens de escolher uma resposta"));
        QCOMPARE(c.icon, QMessageBox::NoIcon);
        QCOMPARE(c.buttonList, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(frm->game().NumPergunta(), 0);
        QVERIFY(control("pJogo")->isVisible());
        QCOMPARE(state(1), QStringLiteral("Jogo: 0 / 0"));
        QCOMPARE(state(2), QStringLiteral("Total: %1 / %2")
                               .arg(frm->game().TotalRespostasCertas())
                               .arg(frm->game().TotalRespostas()));
    }

    void theVerdictIsInItsColour_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("game");
        QTest::newRow("right") << true << "Resposta Certa" << toQColor(VerdictRightColour)
                               << "Jogo: 1 / 1";
        QTest::newRow("wrong") << false << "Resposta Errada" << toQColor(VerdictWrongColour)
                               << "Jogo: 0 / 1";
    }

    void theVerdictIsInItsColour() {
        QFETCH(bool, right);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(QString, game);
        click("btJogar");
        const int totalRight = frm->game().TotalRespostasCertas();
        const int total = frm->game().TotalRespostas();
        QTest::mouseClick(option(right ? rightOption() : wrongOption()), Qt::LeftButton);

        // The first events handled after OK are those of the verdict's pause.
        struct Seen {
            bool visible = false;
            QString text, accessible, state1, state2;
            QColor background, letter;
        } seen;
        QTimer::singleShot(0, this, [&] {
            auto *v = control<VerdictPanel>("tRespostaF");
            seen.visible = v->isVisible();
            seen.text = v->text();
            seen.accessible = QAccessible::queryAccessibleInterface(v)->text(QAccessible::Name);
            const QImage picture =
                frm->grab(v->geometry().translated(control("pJogo")->pos())).toImage();
            seen.background = picture.pixelColor(5, picture.height() / 2);
            // Some pixel of the caption is pure white.
            for (int x = 0; x < picture.width() && !seen.letter.isValid(); ++x)
                for (int y = 0; y < picture.height(); ++y)
                    if (picture.pixelColor(x, y) == QColor(Qt::white)) {
                        seen.letter = Qt::white;
                        break;
                    }
            seen.state1 = state(1);
            seen.state2 = state(2);
        });
        click("ntOK");

        QVERIFY(seen.visible);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.accessible, text);
        QCOMPARE(seen.background, colour);
        QCOMPARE(seen.letter, QColor(Qt::white));
        QCOMPARE(seen.state1, game);
        QCOMPARE(seen.state2,
                 QStringLiteral("Total: %1 / %2").arg(totalRight + (right ? 1 : 0)).arg(total + 1));
        // After the pause: the verdict is gone and the next question is open.
        QVERIFY(!control("tRespostaF")->isVisible());
        QCOMPARE(frm->game().NumPergunta(), 1);
        const TextTable &sg2 = frm->game().deck().SG2();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(option(k)->text(), sg2.cell(QuestionColumn::option(k), 1));
            QCOMPARE(option(k)->colour(), toQColor(OptionNormalColour));
        }
    }

    // A click made while the verdict shows is held until the pause is over, then
    // handled on the next question: inside the pause it would answer the old
    // one, or run OK's handler again within itself.
    void aClickDuringTheVerdictWaitsForItsEnd_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("an option") << "rr2";
        QTest::newRow("OK") << "ntOK";
    }

    void aClickDuringTheVerdictWaitsForItsEnd() {
        QFETCH(QString, target);
        answerRight();
        ModalWatcher boxes;
        bool verdictShown = false;
        QTimer::singleShot(0, this, [&] {
            verdictShown = control("tRespostaF")->isVisible();
            queueClick(control(qPrintable(target)));
        });
        click("ntOK");

        // The pause is over, and nothing of the click has been handled yet.
        QVERIFY(verdictShown);
        QCOMPARE(frm->game().NumPergunta(), 1);
        QCOMPARE(frm->game().RespostasJogo(), 1);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(option(k)->colour(), toQColor(OptionNormalColour));
        QVERIFY(boxes.boxes.isEmpty());

        // Then it is, on the question now open.
        if (target == QLatin1String("ntOK")) {
            QTRY_COMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes.first().text, QStringLiteral("Tens de escolher uma resposta"));
            QCOMPARE(frm->game().RespostasJogo(), 1);
        } else {
            QTRY_COMPARE(frm->game().RespostasJogo(), 2);
            QCOMPARE(option(2)->colour(), toQColor(OptionChosenColour));
        }
        QCOMPARE(frm->game().NumPergunta(), 1);
    }

    void listOpensModal() {
        QDialog list;
        list.setObjectName(QStringLiteral("frmLista"));
        frm->setFlagListWindow(&list);
        ModalWatcher boxes;
        click("btCheck");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().object, QStringLiteral("frmLista"));
        QVERIFY(control("pDisplay")->isVisible());
    }

    void exitStoresOnceAndEnds() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        ModalWatcher boxes;
        // Once Exit has written, any other write fails and shows its error box.
        std::unique_ptr<BlockedStore> blocker;
        connect(frm.get(), &TfrmP::endRequested, this,
                [&] { blocker = std::make_unique<BlockedStore>(); });
        QTimer::singleShot(0, this, [&] { click("btSair"); });
        QTimer safetyTimer; // should Exit not end the loop, the test ends it, failing
        safetyTimer.setSingleShot(true);
        connect(&safetyTimer, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        safetyTimer.start(60000);
        const int end = QCoreApplication::exec();
        QVERIFY(!frm->isVisible());
        frm->close();
        frm->sessionEnded();
        blocker.reset();
        QCOMPARE(end, 0);
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
    }

    void closingStoresOnce() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        const int rightBefore = storedTotal(QStringLiteral("TotalRespostasCertas"));
        QVERIFY(frm->close());
        QVERIFY(!frm->isVisible());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostasCertas")), rightBefore + 1);
        // The session's end after the close writes nothing more.
        ModalWatcher boxes;
        {
            BlockedStore blocker;
            frm->sessionEnded();
        }
        QTest::qWait(20);
        QVERIFY(boxes.boxes.isEmpty());
    }

    void aFailedWriteKeepsTheWindow_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("close") << false;
        QTest::newRow("Exit") << true;
    }

    void aFailedWriteKeepsTheWindow() {
        QFETCH(bool, byExit);
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        QSignalSpy endRequests(frm.get(), &TfrmP::endRequested);
        const auto finish = [&] {
            if (byExit)
                click("btSair");
            else
                frm->close();
        };
        {
            BlockedStore blocker;
            ModalWatcher boxes;
            finish();
            QCOMPARE(boxes.boxes.size(), 1);
            const SeenBox &c = boxes.boxes.first();
            QCOMPARE(c.title, QStringLiteral("Morvik Vexilaris"));
            QCOMPARE(c.text, QStringLiteral("Failed to set data for 'TotalRespostas'"));
            QCOMPARE(c.icon, QMessageBox::Critical);
            QCOMPARE(c.buttonList, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        }
        QVERIFY(frm->isVisible());
        QVERIFY(control("pJogo")->isVisible());
        QCOMPARE(endRequests.size(), 0);
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before);
        // The next try writes the run's answer, once.
        finish();
        QCOMPARE(endRequests.size(), byExit ? 1 : 0);
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
    }

    // The desktop session's end writes as a stop signal does: a failed write is
    // noted on the standard error and no box holds up the log-off, neither then
    // nor when the session manager then closes the window.
    void sessionEndWithAFailedWriteOpensNoBox() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        ModalWatcher boxes;
        {
            BlockedStore blocker;
            const QRegularExpression failure(
                QStringLiteral("Failed to set data for 'TotalRespostas'"));
            QTest::ignoreMessage(QtWarningMsg, failure);
            frm->sessionEnded();
            // The session manager's quit closes every window, as Qt does at its "die".
            QTest::ignoreMessage(QtWarningMsg, failure);
            QTimer::singleShot(0, this, [] {
                QEvent quitEvent(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quitEvent);
            });
            QTimer safetyTimer;
            safetyTimer.setSingleShot(true);
            connect(&safetyTimer, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
            safetyTimer.start(60000);
            QCOMPARE(QCoreApplication::exec(), 0);
        }
        QTest::qWait(20);
        QCOMPARE(boxes.boxes.size(), 0);
        QVERIFY(!frm->isVisible());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before);
    }

    // While a write waits for another copy's write the cursor is busy; once
    // it has written, the cursor is the normal one again.
    void aWriteThatWaitsShowsABusyCursorMeanwhile() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        // The other copy: it holds the writers' lock.
        auto other = mv::StoreLock::take(::geteuid(), mv::TotalsStore::MaxWait, {});
        QVERIFY(other);
        const auto busy = [] {
            const QCursor *c = QGuiApplication::overrideCursor();
            return c && c->shape() == Qt::WaitCursor;
        };
        QList<std::pair<bool, bool>> seen; // waiting, and the cursor busy then
        connect(frm.get(), &TfrmP::waitingForStore, this, [&](bool waiting) {
            seen.append({waiting, busy()});
            if (waiting)
                other.reset(); // the other copy has written
        });
        QVERIFY(frm->close());
        QCOMPARE(seen, (QList<std::pair<bool, bool>>{{true, true}, {false, false}}));
        QVERIFY(!busy());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
    }

    void sessionEndStoresOnce() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        frm->sessionEnded();
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
        // If the log-off is cancelled the game goes on, and a later close writes
        // only what was counted since.
        QTest::mouseClick(option(1), Qt::LeftButton);
        QVERIFY(frm->close());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 2);
    }

    // After a cancelled log-off the game goes on as before: a close from the
    // window's title bar while the store fails shows the error box and keeps
    // the window, and the run's counts wait for the next try.
    void aCloseFromTheTitleBarAfterACancelledLogOffKeepsTheRun() {
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        frm->sessionEnded();
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
        QTest::mouseClick(option(1), Qt::LeftButton);
        {
            BlockedStore blocker;
            ModalWatcher boxes;
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                frm->windowHandle());
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes.first().text,
                     QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        QVERIFY(frm->isVisible());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
        QVERIFY(frm->close());
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 2);
    }

    void aStopSignalStoresAndEnds_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aStopSignalStoresAndEnds() {
        QFETCH(int, signalNumber);
        StopSignals stopSignals;
        connect(&stopSignals, &StopSignals::stopRequested, frm.get(), &TfrmP::stopOnRequest);
        answerRight();
        const int before = storedTotal(QStringLiteral("TotalRespostas"));
        QSignalSpy endRequests(frm.get(), &TfrmP::endRequested);
        std::raise(signalNumber);
        QVERIFY(endRequests.wait(60000));
        QCOMPARE(storedTotal(QStringLiteral("TotalRespostas")), before + 1);
    }

    void noControlShowsAHint() {
        const QList<QWidget *> controls = frm->findChildren<QWidget *>();
        for (QWidget *w : controls)
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        QToolButton *play = control<QToolButton>("btJogar");
        QHelpEvent hint(QEvent::ToolTip, QPoint(20, 20), play->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(play, &hint);
        QVERIFY(!QToolTip::isVisible());
    }

    void accessibleNamesOfTheControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<int>("role");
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

    void accessibleNamesOfTheControls() {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QFETCH(int, role);
        click("btJogar");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control(qPrintable(name)));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), spoken);
        QCOMPARE(int(a->role()), role);
    }

    void mainWindowIsAFrameWithItsTitle() {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(frm.get());
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Morvik Vexilaris"));
    }

    // A listener tells the chosen option by its state, as a player by its yellow.
    void theChosenOptionIsCheckedAsPainted() {
        click("btJogar");
        const auto checkedOptions = [this] {
            QList<int> list;
            for (int k = 1; k <= 4; ++k) {
                const QAccessible::State state =
                    QAccessible::queryAccessibleInterface(option(k))->state();
                if (!state.checkable)
                    return QList<int>{-1};
                if (state.checked)
                    list << k;
            }
            return list;
        };
        QCOMPARE(checkedOptions(), QList<int>{});
        QTest::mouseClick(option(2), Qt::LeftButton);
        QCOMPARE(checkedOptions(), QList<int>{2});
        QTest::mouseClick(option(2), Qt::LeftButton); // the same option again stays chosen
        QCOMPARE(checkedOptions(), QList<int>{2});
        QTest::mouseClick(option(4), Qt::LeftButton);
        QCOMPARE(checkedOptions(), QList<int>{4});
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(pixel(option(k), {5, 5}),
                     toQColor(k == 4 ? OptionChosenColour : OptionNormalColour));
        click("ntOK"); // the next question: nothing chosen
        QCOMPARE(checkedOptions(), QList<int>{});
    }

    // The verdict shows as a notification that already reads its new text:
    // a screen reader asks for the text as the panel shows.
    void theVerdictShowsWithItsText() {
        click("btJogar");
        QTest::mouseClick(option(wrongOption()), Qt::LeftButton);
        struct Reader : QObject {
            QStringList heard;
            bool eventFilter(QObject *object, QEvent *event) override {
                if (event->type() == QEvent::Show)
                    heard << QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
                return false;
            }
        } reader;
        control("tRespostaF")->installEventFilter(&reader);
        click("ntOK");
        QTest::mouseClick(option(rightOption()), Qt::LeftButton);
        click("ntOK");
        QCOMPARE(reader.heard, QStringList({"Resposta Errada", "Resposta Certa"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(control("tRespostaF"))->role(),
                 QAccessible::Notification);
    }

    void optionsReadTheirTextAndTheFlagDoesNotNameTheCountry() {
        click("btJogar");
        for (int k = 1; k <= 4; ++k) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(option(k));
            QCOMPARE(a->text(QAccessible::Name), option(k)->text());
            QCOMPARE(a->role(), QAccessible::RadioButton);
        }
        const QString country = option(rightOption())->text();
        QAccessibleInterface *flag = QAccessible::queryAccessibleInterface(control("Image1"));
        for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Help})
            QVERIFY(!flag->text(t).contains(country, Qt::CaseInsensitive));
    }
};

MORVIK_UI_TEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
