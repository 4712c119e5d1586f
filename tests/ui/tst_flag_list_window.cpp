// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../core/narrowing_cases.h"
#include "catalogue.h"
#include "failing_new.h"
#include "flag_grid_model.h"
#include "flag_list_window.h"
#include "flag_pictures.h"
#include "fonts.h"
#include "modal_watcher.h"
#include "narrowing.h"
#include "send_key.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <random>
#include <stdexcept>

// The flag list window, driven as a user would: keys into the filter box,
// clicks on Sair, the title bar's close.
namespace {

using mv::cases::characters;

struct Controls {
    QLineEdit *Edit1;
    QToolButton *Sair;
    QTableView *GL;
    mv::FlagGridModel *model;
};

Controls controls(mv::TfrmLista &window) {
    window.createControls();
    auto *gl = window.findChild<QTableView *>(QStringLiteral("GL"));
    return {window.findChild<QLineEdit *>(QStringLiteral("Edit1")),
            window.findChild<QToolButton *>(QStringLiteral("Sair")), gl,
            gl ? qobject_cast<mv::FlagGridModel *>(gl->model()) : nullptr};
}

// One edit of the filter box, in the notation of narrowing_cases.h.
void applyEdit(QLineEdit *box, const QString &edit) {
    const QString rest = edit.mid(2);
    if (edit.startsWith(QLatin1String("t:"))) {
        for (const QString &c : characters(rest))
            mv::test::sendKey(box, Qt::Key_unknown, Qt::NoModifier, c);
    } else if (edit.startsWith(QLatin1String("p:"))) {
        mv::test::sendKey(box, Qt::Key_End);
        QGuiApplication::clipboard()->setText(rest);
        mv::test::sendKey(box, Qt::Key_V, Qt::ControlModifier);
    } else if (edit.startsWith(QLatin1String("i:"))) {
        mv::test::sendKey(box, Qt::Key_Home);
        for (const QString &c : characters(rest))
            mv::test::sendKey(box, Qt::Key_unknown, Qt::NoModifier, c);
        mv::test::sendKey(box, Qt::Key_End);
    } else if (edit == QLatin1String("b")) {
        mv::test::sendKey(box, Qt::Key_End);
        mv::test::sendKey(box, Qt::Key_Backspace);
    } else if (edit == QLatin1String("x")) {
        mv::test::sendKey(box, Qt::Key_A, Qt::ControlModifier);
        mv::test::sendKey(box, Qt::Key_Delete);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown edit ") + edit));
    }
}

int catalogueIndex(const QString &name) {
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (int i = 0; i < mv::NumPaises; ++i)
            h.insert(mv::countryName(i), i);
        return h;
    }();
    return indices.value(name, -1);
}

// The names in view, checking on the way that every row's picture is the
// flag of its name.
QStringList namesInView(const mv::FlagGridModel &m) {
    QStringList names;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString name = m.index(r, 1).data().toString().trimmed();
        const int country = m.index(r, 0).data(mv::FlagGridModel::CountryRole).toInt();
        if (country != catalogueIndex(name))
            return {QStringLiteral("row %1: %2 with picture %3").arg(r).arg(name).arg(country)};
        names << name;
    }
    return names;
}

QStringList sortedNames() {
    QStringList names;
    for (int i = 0; i < mv::NumPaises; ++i)
        names << mv::countryName(i);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.toStdU16String() < b.toStdU16String();
    });
    return names;
}

bool openWindow(mv::TfrmLista &window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TstFlagListWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mv::registerFonts(); }

    void formHasItsControlsInPlace() {
        mv::TfrmLista window;
        auto [Edit1, Sair, GL, model] = controls(window);
        QVERIFY(Edit1 && Sair && GL && model);
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvik Vexilaris | Lista"));
        QCOMPARE(window.minimumSize(), QSize(457, 462));
        QCOMPARE(window.maximumSize(), QSize(457, 462));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("Panel1"))->geometry(),
                 QRect(0, 0, 457, 50));
        QCOMPARE(Edit1->geometry(), QRect(128, 20, 113, 24));
        QCOMPARE(Edit1->font().pixelSize(), 13);
        QCOMPARE(QFontInfo(Edit1->font()).family(), QStringLiteral("Tahoma"));
        QVERIFY(Edit1->text().isEmpty());
        QCOMPARE(Sair->geometry(), QRect(407, 5, 40, 40));
        QCOMPARE(Sair->focusPolicy(), Qt::NoFocus);
        QVERIFY(Sair->text().isEmpty() || Sair->toolButtonStyle() == Qt::ToolButtonIconOnly);
        QVERIFY(!Sair->icon().pixmap(32, 32).isNull());

        QCOMPARE(GL->geometry(), QRect(0, 50, 457, 412));
        QCOMPARE(GL->columnWidth(0), 122);
        QCOMPARE(GL->columnWidth(1), 300);
        QCOMPARE(GL->rowHeight(0), 82);
        QCOMPARE(GL->rowHeight(196), 82);
        QVERIFY(GL->horizontalHeader()->isHidden() && GL->verticalHeader()->isHidden());
        QVERIFY(!GL->isSortingEnabled());
        QVERIFY(GL->showGrid());
        QCOMPARE(GL->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(GL->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));

        const QModelIndex name = model->index(0, 1);
        QCOMPARE(name.data().toString(), QStringLiteral("  Afeganistão"));
        const QFont font = name.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pixelSize(), 16); // 12 points at 96 dots per inch
        QVERIFY(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(font).family()));
        QCOMPARE(name.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!model->index(0, 0).data(Qt::DisplayRole).isValid());
    }

    void startsWithEveryFlagInNameOrder() {
        mv::TfrmLista window;
        auto c = controls(window);
        const QStringList names = namesInView(*c.model);
        QCOMPARE(names, sortedNames());
        QCOMPARE(names.first(), QStringLiteral("Afeganistão"));
        QCOMPARE(names.last(), QStringLiteral("Zâmbia"));
        QCOMPARE(names.indexOf(QStringLiteral("Bélgica")),
                 names.indexOf(QStringLiteral("Butão")) + 1);
        QCOMPARE(names.indexOf(QStringLiteral("Zâmbia")),
                 names.indexOf(QStringLiteral("Zimbábue")) + 1);
    }

    // Every picture cell on screen shows, pixel for pixel, the flag of the
    // name beside it; the row "Portugal" shows flag 141.
    void picturesAreTheFlagsOfTheirNames() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        const int portugal = namesInView(*c.model).indexOf(QStringLiteral("Portugal"));
        QCOMPARE(c.model->index(portugal, 0).data(mv::FlagGridModel::CountryRole).toInt(), 141);
        c.GL->scrollTo(c.model->index(portugal, 0), QAbstractItemView::PositionAtTop);
        const QImage screen =
            c.GL->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        int seenCount = 0;
        for (int r = portugal; r < portugal + 4; ++r) {
            const QRect cell = c.GL->visualRect(c.model->index(r, 0));
            if (!c.GL->viewport()->rect().contains(cell))
                break;
            QRect target(0, 0, mv::FlagPictures::Width, mv::FlagPictures::Height);
            target.moveCenter(cell.center());
            const int country = catalogueIndex(c.model->index(r, 1).data().toString().trimmed());
            // The flag over the cell's own background, which its top left corner shows.
            QImage expected(target.size(), QImage::Format_RGB32);
            expected.fill(screen.pixel(cell.topLeft()));
            QPainter(&expected).drawImage(0, 0, mv::FlagPictures::img2().picture(country, 1));
            QVERIFY2(screen.copy(target) == expected, qPrintable(QStringLiteral("row %1").arg(r)));
            ++seenCount;
        }
        QVERIFY(seenCount >= 3);
    }

    void firstOpeningFocusesTheFilterBox() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        QCOMPARE(QApplication::focusWidget(), c.Edit1);
        // So typing at once narrows the list.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sul"));
        QCOMPARE(c.model->rowCount(), 3);
        // The grid comes next in the tab order; Sair never takes the focus.
        QTest::keyClick(c.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.GL);
        // Tab leaves the grid again rather than walking its cells.
        QTest::keyClick(c.GL, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Edit1);
    }

    void narrowsAsTheUserTypes_data() { mv::cases::filterTable(); }
    void narrowsAsTheUserTypes() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        for (const QString &e : edits)
            applyEdit(c.Edit1, e);
        const QStringList names = namesInView(*c.model);
        QCOMPARE(names, expected.isEmpty() ? sortedNames() : expected);
        // The view took in every change.
        QCOMPARE(c.GL->verticalHeader()->count(), names.size());
    }

    // The longest names of the catalogue go into the box in full, typed or
    // pasted, and narrow the list to their own row.
    void theLongestNamesFitTheBox_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("name");
        qsizetype longest = 0;
        for (int i = 0; i < mv::NumPaises; ++i)
            longest = std::max(longest, mv::countryName(i).size());
        for (int i = 0; i < mv::NumPaises; ++i) {
            const QString name = mv::countryName(i);
            if (name.size() != longest)
                continue;
            QTest::addRow("%s typed", qPrintable(name)) << QStringLiteral("t:") + name << name;
            QTest::addRow("%s pasted", qPrintable(name)) << QStringLiteral("p:") + name << name;
        }
    }
    void theLongestNamesFitTheBox() {
        QFETCH(QString, edit);
        QFETCH(QString, name);
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        applyEdit(c.Edit1, edit);
        QCOMPARE(c.Edit1->text(), name);
        QCOMPARE(namesInView(*c.model), QStringList{name});
    }

    // A paste longer than the box takes is cut at the box's limit.
    void aHugePasteIsCutAtTheLimit() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        applyEdit(c.Edit1, QStringLiteral("p:") + QString(10000, u'a'));
        QCOMPARE(c.Edit1->text(), QString(mv::TfrmLista::FilterMaxLength, u'a'));
        QCOMPARE(namesInView(*c.model), QStringList{QStringLiteral("Afeganistão")});
    }

    void selectedCellStaysWhileItsRowIsInView() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        const int korea = namesInView(*c.model).indexOf(QStringLiteral("Coreia do Sul"));
        c.GL->setCurrentIndex(c.model->index(korea, 1));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QCOMPARE(c.GL->currentIndex(), c.model->index(1, 1));
        QCOMPARE(c.GL->selectionModel()->selectedIndexes(), QModelIndexList{c.model->index(1, 1)});
        mv::test::sendKey(c.Edit1, Qt::Key_Backspace);
        mv::test::sendKey(c.Edit1, Qt::Key_Backspace);
        mv::test::sendKey(c.Edit1, Qt::Key_Backspace);
        QCOMPARE(c.GL->currentIndex(), c.model->index(korea, 1));
    }

    void sairEmptiesTheBoxAndCloses() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QCOMPARE(c.model->rowCount(), 3);
        QTest::mouseClick(c.Sair, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(c.Edit1->text().isEmpty());
        QCOMPARE(namesInView(*c.model), sortedNames());
        QVERIFY(openWindow(window));
        QVERIFY(c.Edit1->text().isEmpty());
        QCOMPARE(c.model->rowCount(), 197);
    }

    void sairOnAnEmptyBoxOnlyCloses() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        QSignalSpy text(c.Edit1, &QLineEdit::textChanged);
        QSignalSpy removals(c.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(c.model, &QAbstractItemModel::rowsInserted);
        QTest::mouseClick(c.Sair, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(text.count(), 0);
        QCOMPARE(removals.count() + insertions.count(), 0);
        QCOMPARE(c.model->rowCount(), 197);
    }

    void titleBarCloseKeepsFilterRowsScrollAndSelection() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        c.GL->setCurrentIndex(c.model->index(120, 1));
        c.GL->scrollTo(c.model->index(120, 1), QAbstractItemView::PositionAtCenter);
        const int scroll = c.GL->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(openWindow(window));
        QCOMPARE(c.GL->verticalScrollBar()->value(), scroll);
        QCOMPARE(c.GL->currentIndex(), c.model->index(120, 1));

        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        c.GL->setCurrentIndex(c.model->index(2, 0));
        QVERIFY(window.close());
        QVERIFY(openWindow(window));
        QCOMPARE(c.Edit1->text(), QStringLiteral("sul"));
        QCOMPARE(namesInView(*c.model),
                 QStringList({"Africa do Sul", "Coreia do Sul", "Sudão do Sul"}));
        QCOMPARE(c.GL->currentIndex(), c.model->index(2, 0));
    }

    // Scrolled to the end, a change of the filter shows the first matches at
    // the top, not the end of the narrowed rows.
    void eachFilterChangeShowsTheFirstRow_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("typed p") << QStringList{"t:p"} << "Chipre";
        QTest::newRow("then Backspace") << QStringList{"t:p", "b"} << "Afeganistão";
        QTest::newRow("pasted") << QStringList{"p:an"} << "Afeganistão";
    }
    void eachFilterChangeShowsTheFirstRow() {
        QFETCH(QStringList, edits);
        QFETCH(QString, firstRow);
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        for (const QString &e : edits) {
            c.GL->scrollToBottom();
            QVERIFY(c.GL->verticalScrollBar()->value() > 0);
            applyEdit(c.Edit1, e);
        }
        QCOMPARE(c.GL->verticalScrollBar()->value(), 0);
        QCOMPARE(c.GL->indexAt(QPoint(1, 1)).row(), 0);
        QCOMPARE(c.model->index(0, 1).data().toString().trimmed(), firstRow);
    }

    // A screen reader reads each flag cell as its country: in this window the
    // name is on show anyway.
    void flagCellsAreNamedAfterTheirCountry() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(c.GL)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        const QStringList sul{"Africa do Sul", "Coreia do Sul", "Sudão do Sul"};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(table->cellAt(r, 0)->text(QAccessible::Name), sul.at(r));
            QCOMPARE(table->cellAt(r, 1)->text(QAccessible::Name).trimmed(), sul.at(r));
        }
    }

    // The window's handlers report their own errors with the program's error
    // box, whatever the application object: FormCreate's at creation (the
    // window is made all the same, with an empty grid), Edit1Change's and
    // SairClick's when they run (an error in SairClick ends it before the close).
    void formCreateErrorIsReportedAndTheWindowIsMade() {
        mv::test::ModalWatcher boxes;
        std::unique_ptr<mv::TfrmLista> window;
        {
            // The grid's sorted rows are the first large block FormCreate asks for.
            mv::test::FailingNew failure(4096);
            window = std::make_unique<mv::TfrmLista>();
            QVERIFY(failure.failed());
        }
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(boxes.boxes.first().text, QStringLiteral("std::bad_alloc."));
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QVERIFY(openWindow(*window));
        auto *box = window->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QTest::keyClicks(box, QStringLiteral("sul"));
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("Sair")), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(boxes.boxes.size(), 1);
    }

    void handlerErrorsAreReported_data() {
        QTest::addColumn<bool>("bySair");
        QTest::newRow("Edit1Change") << false;
        QTest::newRow("SairClick") << true;
    }
    void handlerErrorsAreReported() {
        QFETCH(bool, bySair);
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        if (bySair)
            QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        // A fault deep inside the narrowing, as the rows change.
        const auto fail = [] { throw std::runtime_error("Falhou a lista"); };
        auto link = bySair ? connect(c.model, &QAbstractItemModel::rowsInserted, this, fail)
                           : connect(c.model, &QAbstractItemModel::rowsRemoved, this, fail);
        mv::test::ModalWatcher boxes;
        if (bySair)
            QTest::mouseClick(c.Sair, Qt::LeftButton);
        else
            QTest::keyClicks(c.Edit1, QStringLiteral("s"));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().text, QStringLiteral("Falhou a lista."));
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QVERIFY(window.isVisible());
        // The next change narrows as usual.
        disconnect(link);
        c.Edit1->setText(QStringLiteral("coreia"));
        QCOMPARE(namesInView(*c.model), QStringList({"Coreia do Norte", "Coreia do Sul"}));
    }

    void escapeDoesNotClose() {
        mv::TfrmLista window;
        auto c = controls(window);
        QVERIFY(openWindow(window));
        QTest::keyClick(c.Edit1, Qt::Key_Escape);
        QVERIFY(window.isVisible());
    }

    // Random filters straight into the model: every change must reach a view
    // as consistent row removals and insertions, never as a reset, and a copy
    // kept from those signals alone must match the model.
    void modelReportsChangesAsRowRuns_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned s = 1; s <= 10; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }
    void modelReportsChangesAsRowRuns() {
        QFETCH(unsigned, seed);
        mv::FlagGridModel model(mv::catalogueCellTexts());
        QAbstractItemModelTester checker(&model,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layoutChanges(&model, &QAbstractItemModel::layoutChanged);

        QStringList copyOfRows = namesInView(model);
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int firstRow, int lastRow) {
                    copyOfRows.remove(firstRow, lastRow - firstRow + 1);
                });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int firstRow, int lastRow) {
                    for (int r = firstRow; r <= lastRow; ++r)
                        copyOfRows.insert(r, model.index(r, 1).data().toString().trimmed());
                });

        std::mt19937 generator(seed);
        auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); };
        const QString letters = QStringLiteral("aaeiosnrlu d");
        QString box;
        for (int step = 0; step < 150; ++step) {
            switch (draw(5)) {
            case 0:
            case 1:
                box += letters.at(draw(int(letters.size())));
                break;
            case 2:
                box.chop(1);
                break;
            case 3:
                box.insert(draw(int(box.size()) + 1), letters.at(draw(int(letters.size()))));
                break;
            default:
                box = draw(3) ? mv::countryName(draw(mv::NumPaises)).mid(1, 2) : QString();
            }
            model.NarrowDown(box);
            const QStringList now = namesInView(model);
            QCOMPARE(copyOfRows, now);
            QVERIFY(!now.isEmpty());
        }
        QCOMPARE(resets.count(), 0);
        QCOMPARE(layoutChanges.count(), 0);
    }
};

QTEST_MAIN(TstFlagListWindow)
#include "tst_flag_list_window.moc"
