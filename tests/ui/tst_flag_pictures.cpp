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

int indiceDe(const char *nome) {
    for (int i = 0; i < NumPaises; ++i)
        if (NomePais(i) == QString::fromUtf8(nome))
            return i;
    qFatal("no country %s", nome);
}

// The screen's device pixel ratio, 1 or 2 in these runs.
qreal razao() {
    return qApp->devicePixelRatio();
}

// The rectangle of the pixels that are not fully transparent.
QRect partePintada(const QImage &img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The 2x picture halved by averaging each 2 x 2 block, premultiplied.
QImage metade(const QImage &dois) {
    QImage m(dois.width() / 2, dois.height() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            int soma[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = dois.pixel(2 * x + dx, 2 * y + dy);
                    soma[0] += qRed(p), soma[1] += qGreen(p), soma[2] += qBlue(p);
                    soma[3] += qAlpha(p);
                }
            m.setPixel(
                x, y,
                qRgba((soma[0] + 2) / 4, (soma[1] + 2) / 4, (soma[2] + 2) / 4, (soma[3] + 2) / 4));
        }
    return m;
}

// The screen shows flag indice over a background of colour fundo: that
// background, then the flag's art for this density drawn over it, pixel for
// pixel as the program draws it.
QImage esperada(int indice, const QColor &fundo) {
    const QImage &arte = FlagPictures::img2().imagem(indice, razao());
    QImage img(arte.size(), QImage::Format_RGB32);
    img.setDevicePixelRatio(arte.devicePixelRatio());
    img.fill(fundo);
    QPainter(&img).drawImage(QPoint(0, 0), arte);
    return img;
}

QImage captura(QWidget *w, const QRect &area) {
    return w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(aplicarEstilo(QStringLiteral("Sky")));
        // The run under QT_SCALE_FACTOR=2 must reach the 2x art.
        const qreal pedida = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                 ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                 : 1.0;
        QCOMPARE(razao(), pedida);
        QVERIFY(razao() == 1 || razao() == 2);
    }

    // First, before any other test decodes a flag. Play shows a question and
    // decodes its one flag, at this density only; the list decodes the flags
    // of the rows on screen, not all 197.
    void flagsAreDecodedWhenFirstShown() {
        FlagPictures &img2 = FlagPictures::img2();
        const int densidade = int(razao()), outra = 3 - densidade;
        QCOMPARE(img2.descodificadas(densidade), 0);
        {
            TfrmP frm;
            frm.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frm));
            QTest::mouseClick(frm.findChild<QWidget *>(QStringLiteral("btJogar")), Qt::LeftButton);
            frm.grab();
            QCOMPARE(img2.descodificadas(densidade), 1);
        }
        {
            TfrmLista janela;
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            janela.grab();
            auto *grelha = janela.findChild<QTableView *>(QStringLiteral("GL"));
            const int linhasVistas = grelha->viewport()->height() / grelha->rowHeight(0) + 1;
            const int novas = img2.descodificadas(densidade) - 1;
            QVERIFY2(novas >= linhasVistas - 2 && novas <= linhasVistas,
                     qPrintable(QStringLiteral("%1 flags decoded for %2 rows on screen")
                                    .arg(novas)
                                    .arg(linhasVistas)));
        }
        QCOMPARE(img2.descodificadas(outra), 0);
    }

    void everyFlagAgreesAtBothDensities_data() {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < NumPaises; ++i)
            QTest::newRow(qPrintable(NomePais(i))) << i;
    }

    // For every flag: the 2x art halved matches the 1x art; the flag fills its
    // picture along one side, centred, and is fully opaque; whatever lies
    // around it is fully transparent. Nepal's flag is no rectangle: its
    // pennants leave transparent corners inside its box.
    void everyFlagAgreesAtBothDensities() {
        QFETCH(int, indice);
        FlagPictures &img2 = FlagPictures::img2();
        const QImage um = img2.imagem(indice, 1).convertToFormat(QImage::Format_ARGB32);
        const QImage dois = img2.imagem(indice, 2).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(um.size(), QSize(120, 80));
        QCOMPARE(dois.size(), QSize(240, 160));
        QCOMPARE(img2.imagem(indice, 1).deviceIndependentSize(), QSizeF(120, 80));
        QCOMPARE(img2.imagem(indice, 2).deviceIndependentSize(), QSizeF(120, 80));

        const QRect bandeira = partePintada(um);
        QCOMPARE(partePintada(dois), QRect(2 * bandeira.x(), 2 * bandeira.y(), 2 * bandeira.width(),
                                           2 * bandeira.height()));
        QVERIFY2(bandeira.width() == 120 || bandeira.height() == 80,
                 qPrintable(QStringLiteral("flag %1 x %2 fills neither side")
                                .arg(bandeira.width())
                                .arg(bandeira.height())));
        // Centred: the two margins of an axis differ by one pixel at most.
        QVERIFY(std::abs(bandeira.left() - (119 - bandeira.right())) <= 1);
        QVERIFY(std::abs(bandeira.top() - (79 - bandeira.bottom())) <= 1);

        const bool nepal = indice == indiceDe("Nepal");
        for (const QImage *img : {&um, &dois}) {
            const int k = img == &um ? 1 : 2;
            const QRect caixa(k * bandeira.x(), k * bandeira.y(), k * bandeira.width(),
                              k * bandeira.height());
            int opacos = 0, transparentes = 0;
            for (int y = caixa.top(); y <= caixa.bottom(); ++y)
                for (int x = caixa.left(); x <= caixa.right(); ++x) {
                    const int a = qAlpha(img->pixel(x, y));
                    opacos += a == 255;
                    transparentes += a == 0;
                }
            const int total = caixa.width() * caixa.height();
            if (!nepal) {
                QCOMPARE(opacos, total);
            } else {
                // The hoist is a straight opaque edge below the top pennant's tip;
                // the fly's top corner is empty.
                for (int y = caixa.top() + k; y <= caixa.bottom(); ++y)
                    QCOMPARE(qAlpha(img->pixel(caixa.left(), y)), 255);
                QCOMPARE(qAlpha(img->pixel(caixa.right(), caixa.top())), 0);
                QVERIFY(opacos > total / 2 && transparentes > total / 10);
            }
        }

        // Halved, the 2x art differs from the 1x art only where the two renderings
        // smooth an edge differently: a small mean, and few pixels far apart.
        const QImage meia = metade(img2.imagem(indice, 2));
        const QImage umP = img2.imagem(indice, 1);
        long long soma = 0;
        int longe = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb a = umP.pixel(x, y), b = meia.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                soma += d;
                longe += d > 64;
            }
        const double media = double(soma) / (120 * 80);
        QVERIFY2(
            media < 4 && longe < 120 * 80 / 50,
            qPrintable(
                QStringLiteral("mean difference %1, %2 pixels far apart").arg(media).arg(longe)));
    }

    // A point of the 120 x 80 picture that lies outside each flag, known from
    // the flag's official shape; none for a 3:2 flag.
    void mainFrameShowsMoneyGreenInTheMargin_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QPoint>("margem");
        QTest::newRow("Suíça, 1:1") << indiceDe("Suíça") << QPoint(5, 40);
        QTest::newRow("Sudão do Sul, 1:2") << indiceDe("Sudão do Sul") << QPoint(60, 4);
        QTest::newRow("Nepal, its fly's corner") << indiceDe("Nepal") << QPoint(115, 5);
        QTest::newRow("Portugal, 2:3") << indiceDe("Portugal") << QPoint(-1, -1);
    }

    // The flag's place in the main window, as painted: the frame's money green
    // wherever the flag leaves its picture transparent, the art for this
    // density everywhere else.
    void mainFrameShowsMoneyGreenInTheMargin() {
        QFETCH(int, indice);
        QFETCH(QPoint, margem);
        TfrmP frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.MostrarJogo();
        frm.MostrarBandeira(indice);
        auto *jogo = frm.findChild<QWidget *>(QStringLiteral("pJogo"));
        auto *imagem = frm.findChild<QWidget *>(QStringLiteral("Image1"));
        const QImage ecra = captura(jogo, imagem->geometry());
        QCOMPARE(ecra.devicePixelRatio(), razao());
        const QColor verde(CorMoldura.r, CorMoldura.g, CorMoldura.b);
        QCOMPARE(ecra, esperada(indice, verde));
        if (margem.x() >= 0)
            QCOMPARE(ecra.pixelColor(margem * razao()), verde);
    }

    void listCellShowsItsBackgroundInTheMargin_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QPoint>("margem"); // as in the main window's table
        QTest::addColumn<bool>("selecionada");
        const std::pair<const char *, QPoint> bandeiras[] = {{"Suíça", {5, 40}},
                                                             {"Sudão do Sul", {60, 4}},
                                                             {"Vaticano", {114, 40}},
                                                             {"Nepal", {115, 5}}};
        for (const auto &[nome, margem] : bandeiras) {
            QTest::addRow("%s", nome) << QString::fromUtf8(nome) << margem << false;
            QTest::addRow("%s, selected", nome) << QString::fromUtf8(nome) << margem << true;
        }
    }

    // A flag list's picture cell, as painted: the cell's own background (white,
    // or the selection's colour) in the margins, then the flag.
    void listCellShowsItsBackgroundInTheMargin() {
        QFETCH(QString, nome);
        QFETCH(QPoint, margem);
        QFETCH(bool, selecionada);
        TfrmLista janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto *grelha = janela.findChild<QTableView *>(QStringLiteral("GL"));
        auto *modelo = qobject_cast<FlagGridModel *>(grelha->model());
        int linha = 0;
        while (modelo->index(linha, FlagGridModel::ColunaNome).data().toString().trimmed() != nome)
            ++linha;
        const QModelIndex celula = modelo->index(linha, FlagGridModel::ColunaBandeira);
        grelha->scrollTo(celula, QAbstractItemView::PositionAtTop);
        if (selecionada)
            grelha->setCurrentIndex(celula);
        else
            grelha->clearSelection();
        QCoreApplication::processEvents();

        const QRect area = grelha->visualRect(celula);
        const QImage ecra = captura(grelha->viewport(), area);
        // The cell's background, where no flag is: its top left corner.
        const QColor fundo = ecra.pixelColor(0, 0);
        const QColor branco = grelha->palette().color(QPalette::Base);
        const QColor selecao = grelha->palette().color(QPalette::Highlight);
        QCOMPARE(fundo, selecionada ? selecao : branco);

        QRect alvo(0, 0, FlagPictures::Largura, FlagPictures::Altura);
        alvo.moveCenter(QRect(QPoint(0, 0), area.size()).center());
        const int k = int(razao());
        const QImage flag = ecra.copy(QRect(k * alvo.topLeft(), k * alvo.size()));
        QImage esperado = esperada(indiceDe(nome.toUtf8().constData()), fundo);
        esperado.setDevicePixelRatio(1);
        QImage visto = flag;
        visto.setDevicePixelRatio(1);
        QCOMPARE(visto.pixelColor(margem * k), fundo);
        QCOMPARE(visto, esperado);
    }

    void buttonsDrawTheArtOfTheirDensity_data() {
        QTest::addColumn<bool>("lista");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("arte");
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
        QFETCH(bool, lista);
        QFETCH(QString, botao);
        QFETCH(QString, arte);
        TfrmP frm;
        TfrmLista frmLista;
        frmLista.criarControlos();
        auto *b =
            lista ? frmLista.findChild<QToolButton *>(botao) : frm.findChild<QToolButton *>(botao);
        QVERIFY(b);
        // Premultiplied both, as the icon keeps its pixmaps.
        QImage visto = b->icon()
                           .pixmap(QSize(32, 32), razao())
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        visto.setDevicePixelRatio(1);
        const QString ficheiro = QStringLiteral(":/assets/buttons/%1%2.png")
                                     .arg(arte, razao() == 2 ? QStringLiteral("@2x") : QString());
        QImage desenho(ficheiro);
        QVERIFY(!desenho.isNull());
        desenho = desenho.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        desenho.setDevicePixelRatio(1);
        QCOMPARE(visto.size(), QSize(32, 32) * int(razao()));
        QCOMPARE(visto, desenho);
    }
};

MORVIK_UI_TEST_MAIN(TstPictures)
#include "tst_flag_pictures.moc"
