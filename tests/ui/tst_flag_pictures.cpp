// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The flag pictures and the button pictures at the screen's density: the art
// itself (1x and 2x agree, margins transparent, flags opaque), what the main
// window's frame and the flag list's cells show through the margins, and how
// many flags are decoded. Run at device pixel ratio 1 and again at 2
// (QT_SCALE_FACTOR=2), where every picture must come from the 2x art.

#include "catalogue.h"
#include "colours.h"
#include "flag_grid_model.h"
#include "flag_list_window.h"
#include "flag_pictures.h"
#include "main_window.h"
#include "qt_colour.h"
#include "style_loader.h"
#include "widget_test_main.h"

#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace mv;

namespace {

int indexOfName(const char *name) {
    for (int i = 0; i < NumPaises; ++i)
        if (countryName(i) == QString::fromUtf8(name))
            return i;
    qFatal("no country %s", name);
}

// The screen's device pixel ratio, 1 or 2 in these runs.
qreal ratio() {
    return qApp->devicePixelRatio();
}

// The rectangle of the pixels that are not fully transparent.
QRect paintedPart(const QImage &img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The 2x picture halved by averaging each 2 x 2 block, premultiplied.
QImage halve(const QImage &art2x) {
    QImage m(art2x.width() / 2, art2x.height() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = art2x.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            m.setPixel(
                x, y,
                qRgba((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4, (sum[3] + 2) / 4));
        }
    return m;
}

// The screen shows flag index over the background colour `background`: that
// background, then the flag's art for this density drawn over it, pixel for
// pixel as the program draws it.
QImage expectedScreen(int index, const QColor &background) {
    const QImage &art = FlagPictures::img2().picture(index, ratio());
    QImage img(art.size(), QImage::Format_RGB32);
    img.setDevicePixelRatio(art.devicePixelRatio());
    img.fill(background);
    QPainter(&img).drawImage(QPoint(0, 0), art);
    return img;
}

QImage grab(QWidget *w, const QRect &area) {
    return w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstFlagPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(applyStyle(QStringLiteral("Sky")));
        // The run under QT_SCALE_FACTOR=2 must reach the 2x art.
        const qreal requested = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                    ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                    : 1.0;
        QCOMPARE(ratio(), requested);
        QVERIFY(ratio() == 1 || ratio() == 2);
    }

    // First, before any other test decodes a flag. Play shows a question and
    // decodes its one flag, at this density only; the list decodes the flags
    // of the rows on screen, not all 197.
    void flagsAreDecodedWhenFirstShown() {
        FlagPictures &img2 = FlagPictures::img2();
        const int density = int(ratio()), other = 3 - density;
        QCOMPARE(img2.decodedCount(density), 0);
        {
            TfrmP frm;
            frm.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frm));
            QTest::mouseClick(frm.findChild<QWidget *>(QStringLiteral("btJogar")), Qt::LeftButton);
            frm.grab();
            QCOMPARE(img2.decodedCount(density), 1);
        }
        {
            TfrmLista window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.grab();
            auto *grid = window.findChild<QTableView *>(QStringLiteral("GL"));
            const int rowsSeen = grid->viewport()->height() / grid->rowHeight(0) + 1;
            const int newlyDecoded = img2.decodedCount(density) - 1;
            QVERIFY2(newlyDecoded >= rowsSeen - 2 && newlyDecoded <= rowsSeen,
                     qPrintable(QStringLiteral("%1 flags decoded for %2 rows on screen")
                                    .arg(newlyDecoded)
                                    .arg(rowsSeen)));
        }
        QCOMPARE(img2.decodedCount(other), 0);
    }

    void everyFlagAgreesAtBothDensities_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < NumPaises; ++i)
            QTest::newRow(qPrintable(countryName(i))) << i;
    }

    // For every flag: the 2x art halved matches the 1x art; the flag fills its
    // picture along one side, centred, and is fully opaque; whatever lies
    // around it is fully transparent. Nepal's flag is no rectangle: its
    // pennants leave transparent corners inside its box.
    void everyFlagAgreesAtBothDensities() {
        QFETCH(int, index);
        FlagPictures &img2 = FlagPictures::img2();
        const QImage art1x = img2.picture(index, 1).convertToFormat(QImage::Format_ARGB32);
        const QImage art2x = img2.picture(index, 2).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(art1x.size(), QSize(120, 80));
        QCOMPARE(art2x.size(), QSize(240, 160));
        QCOMPARE(img2.picture(index, 1).deviceIndependentSize(), QSizeF(120, 80));
        QCOMPARE(img2.picture(index, 2).deviceIndependentSize(), QSizeF(120, 80));

        const QRect flagRect = paintedPart(art1x);
        QCOMPARE(paintedPart(art2x), QRect(2 * flagRect.x(), 2 * flagRect.y(), 2 * flagRect.width(),
                                           2 * flagRect.height()));
        QVERIFY2(flagRect.width() == 120 || flagRect.height() == 80,
                 qPrintable(QStringLiteral("flag %1 x %2 fills neither side")
                                .arg(flagRect.width())
                                .arg(flagRect.height())));
        // Centred: the two margins of an axis differ by one pixel at most.
        QVERIFY(std::abs(flagRect.left() - (119 - flagRect.right())) <= 1);
        QVERIFY(std::abs(flagRect.top() - (79 - flagRect.bottom())) <= 1);

        const bool nepal = index == indexOfName("Nepal");
        for (const QImage *img : {&art1x, &art2x}) {
            const int k = img == &art1x ? 1 : 2;
            const QRect box(k * flagRect.x(), k * flagRect.y(), k * flagRect.width(),
                            k * flagRect.height());
            int opaque = 0, transparent = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const int a = qAlpha(img->pixel(x, y));
                    opaque += a == 255;
                    transparent += a == 0;
                }
            const int total = box.width() * box.height();
            if (!nepal) {
                QCOMPARE(opaque, total);
            } else {
                // The hoist is a straight opaque edge below the top pennant's tip;
                // the fly's top corner is empty.
                for (int y = box.top() + k; y <= box.bottom(); ++y)
                    QCOMPARE(qAlpha(img->pixel(box.left(), y)), 255);
                QCOMPARE(qAlpha(img->pixel(box.right(), box.top())), 0);
                QVERIFY(opaque > total / 2 && transparent > total / 10);
            }
        }

        // Halved, the 2x art differs from the 1x art only where the two renderings
        // smooth an edge differently: a small mean, and few pixels far apart.
        const QImage halved = halve(img2.picture(index, 2));
        const QImage unconverted = img2.picture(index, 1);
        long long sum = 0;
        int far = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb a = unconverted.pixel(x, y), b = halved.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                sum += d;
                far += d > 64;
            }
        const double mean = double(sum) / (120 * 80);
        QVERIFY2(mean < 4 && far < 120 * 80 / 50,
                 qPrintable(
                     QStringLiteral("mean difference %1, %2 pixels far apart").arg(mean).arg(far)));
    }

    // A point of the 120 x 80 picture that lies outside each flag, known from
    // the flag's official shape; none for a 3:2 flag.
    void mainFrameShowsMoneyGreenInTheMargin_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("margin");
        QTest::newRow("Suíça, 1:1") << indexOfName("Suíça") << QPoint(5, 40);
        QTest::newRow("Sudão do Sul, 1:2") << indexOfName("Sudão do Sul") << QPoint(60, 4);
        QTest::newRow("Nepal, its fly's corner") << indexOfName("Nepal") << QPoint(115, 5);
        QTest::newRow("Portugal, 2:3") << indexOfName("Portugal") << QPoint(-1, -1);
    }

    // The flag's place in the main window, as painted: the frame's money green
    // wherever the flag leaves its picture transparent, the art for this
    // density everywhere else.
    void mainFrameShowsMoneyGreenInTheMargin() {
        QFETCH(int, index);
        QFETCH(QPoint, margin);
        TfrmP frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.MostrarJogo();
        frm.MostrarBandeira(index);
        auto *game = frm.findChild<QWidget *>(QStringLiteral("pJogo"));
        auto *picture = frm.findChild<QWidget *>(QStringLiteral("Image1"));
        const QImage screen = grab(game, picture->geometry());
        QCOMPARE(screen.devicePixelRatio(), ratio());
        const QColor green = toQColor(FlagFrameColour);
        QCOMPARE(screen, expectedScreen(index, green));
        if (margin.x() >= 0)
            QCOMPARE(screen.pixelColor(margin * ratio()), green);
    }

    void listCellShowsItsBackgroundInTheMargin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("margin"); // as in the main window's table
        QTest::addColumn<bool>("selected");
        const std::pair<const char *, QPoint> flagList[] = {{"Suíça", {5, 40}},
                                                            {"Sudão do Sul", {60, 4}},
                                                            {"Vaticano", {114, 40}},
                                                            {"Nepal", {115, 5}}};
        for (const auto &[name, margin] : flagList) {
            QTest::addRow("%s", name) << QString::fromUtf8(name) << margin << false;
            QTest::addRow("%s, selected", name) << QString::fromUtf8(name) << margin << true;
        }
    }

    // A flag list's picture cell, as painted: the cell's own background (white,
    // or the selection's colour) in the margins, then the flag.
    void listCellShowsItsBackgroundInTheMargin() {
        QFETCH(QString, name);
        QFETCH(QPoint, margin);
        QFETCH(bool, selected);
        TfrmLista window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = window.findChild<QTableView *>(QStringLiteral("GL"));
        auto *model = qobject_cast<FlagGridModel *>(grid->model());
        int row = 0;
        while (model->index(row, FlagGridModel::NameColumn).data().toString().trimmed() != name)
            ++row;
        const QModelIndex cell = model->index(row, FlagGridModel::FlagColumn);
        grid->scrollTo(cell, QAbstractItemView::PositionAtTop);
        if (selected)
            grid->setCurrentIndex(cell);
        else
            grid->clearSelection();
        QCoreApplication::processEvents();

        const QRect area = grid->visualRect(cell);
        const QImage screen = grab(grid->viewport(), area);
        // The cell's background, where no flag is: its top left corner.
        const QColor background = screen.pixelColor(0, 0);
        const QColor white = grid->palette().color(QPalette::Base);
        const QColor selection = grid->palette().color(QPalette::Highlight);
        QCOMPARE(background, selected ? selection : white);

        QRect target(0, 0, FlagPictures::Width, FlagPictures::Height);
        target.moveCenter(QRect(QPoint(0, 0), area.size()).center());
        const int k = int(ratio());
        const QImage flag = screen.copy(QRect(k * target.topLeft(), k * target.size()));
        QImage expected = expectedScreen(indexOfName(name.toUtf8().constData()), background);
        expected.setDevicePixelRatio(1);
        QImage seen = flag;
        seen.setDevicePixelRatio(1);
        QCOMPARE(seen.pixelColor(margin * k), background);
        QCOMPARE(seen, expected);
    }

    void buttonsDrawTheArtOfTheirDensity_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("art");
        QTest::newRow("Play") << false << "btJogar"
                              << "play";
        QTest::newRow("Stop") << false << "btParar"
                              << "stop";
        QTest::newRow("Exit") << false << "btSair"
                              << "exit";
        QTest::newRow("List") << false << "btCheck"
                              << "list";
        QTest::newRow("OK") << false << "ntOK"
                            << "ok";
        QTest::newRow("the list's Sair") << true << "Sair"
                                         << "exit";
    }

    // Each button's picture at 32 x 32 logical pixels on this screen is its
    // art for this density, not the 1x art stretched.
    void buttonsDrawTheArtOfTheirDensity() {
        QFETCH(bool, list);
        QFETCH(QString, button);
        QFETCH(QString, art);
        TfrmP frm;
        TfrmLista frmLista;
        frmLista.createControls();
        auto *b =
            list ? frmLista.findChild<QToolButton *>(button) : frm.findChild<QToolButton *>(button);
        QVERIFY(b);
        // Premultiplied both, as the icon keeps its pixmaps.
        QImage seen = b->icon()
                          .pixmap(QSize(32, 32), ratio())
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        seen.setDevicePixelRatio(1);
        const QString filePath = QStringLiteral(":/assets/buttons/%1%2.png")
                                     .arg(art, ratio() == 2 ? QStringLiteral("@2x") : QString());
        QImage drawing(filePath);
        QVERIFY(!drawing.isNull());
        drawing = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawing.setDevicePixelRatio(1);
        QCOMPARE(seen.size(), QSize(32, 32) * int(ratio()));
        QCOMPARE(seen, drawing);
    }
};

MORVIK_UI_TEST_MAIN(TstFlagPictures)
#include "tst_flag_pictures.moc"
