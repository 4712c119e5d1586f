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

using mv::casos::caracteres;

struct Controlos {
    QLineEdit *Edit1;
    QToolButton *Sair;
    QTableView *GL;
    mv::FlagGridModel *modelo;
};

Controlos controlos(mv::TfrmLista &janela) {
    janela.criarControlos();
    auto *gl = janela.findChild<QTableView *>(QStringLiteral("GL"));
    return {janela.findChild<QLineEdit *>(QStringLiteral("Edit1")),
            janela.findChild<QToolButton *>(QStringLiteral("Sair")), gl,
            gl ? qobject_cast<mv::FlagGridModel *>(gl->model()) : nullptr};
}

void tecla(QWidget *alvo, int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier,
           const QString &texto = QString()) {
    QKeyEvent prime(QEvent::KeyPress, codigo, mod, texto);
    QApplication::sendEvent(alvo, &prime);
    QKeyEvent solta(QEvent::KeyRelease, codigo, mod, texto);
    QApplication::sendEvent(alvo, &solta);
}

// One edit of the filter box, in the notation of narrowing_cases.h.
void editar(QLineEdit *caixa, const QString &edicao) {
    const QString resto = edicao.mid(2);
    if (edicao.startsWith(QLatin1String("t:"))) {
        for (const QString &c : caracteres(resto))
            tecla(caixa, Qt::Key_unknown, Qt::NoModifier, c);
    } else if (edicao.startsWith(QLatin1String("p:"))) {
        tecla(caixa, Qt::Key_End);
        QGuiApplication::clipboard()->setText(resto);
        tecla(caixa, Qt::Key_V, Qt::ControlModifier);
    } else if (edicao.startsWith(QLatin1String("i:"))) {
        tecla(caixa, Qt::Key_Home);
        for (const QString &c : caracteres(resto))
            tecla(caixa, Qt::Key_unknown, Qt::NoModifier, c);
        tecla(caixa, Qt::Key_End);
    } else if (edicao == QLatin1String("b")) {
        tecla(caixa, Qt::Key_End);
        tecla(caixa, Qt::Key_Backspace);
    } else if (edicao == QLatin1String("x")) {
        tecla(caixa, Qt::Key_A, Qt::ControlModifier);
        tecla(caixa, Qt::Key_Delete);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown edit ") + edicao));
    }
}

int indiceNoCatalogo(const QString &nome) {
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (int i = 0; i < mv::NumPaises; ++i)
            h.insert(mv::NomePais(i), i);
        return h;
    }();
    return indices.value(nome, -1);
}

// The names in view, checking on the way that every row's picture is the
// flag of its name.
QStringList nomesEmVista(const mv::FlagGridModel &m) {
    QStringList nomes;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString nome = m.index(r, 1).data().toString().trimmed();
        const int pais = m.index(r, 0).data(mv::FlagGridModel::PaisRole).toInt();
        if (pais != indiceNoCatalogo(nome))
            return {QStringLiteral("row %1: %2 with picture %3").arg(r).arg(nome).arg(pais)};
        nomes << nome;
    }
    return nomes;
}

QStringList nomesOrdenados() {
    QStringList nomes;
    for (int i = 0; i < mv::NumPaises; ++i)
        nomes << mv::NomePais(i);
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        return a.toStdU16String() < b.toStdU16String();
    });
    return nomes;
}

bool abrir(mv::TfrmLista &janela) {
    janela.show();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

} // namespace

class TstLista : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mv::registarFontes(); }

    void formHasItsControlsInPlace() {
        mv::TfrmLista janela;
        auto [Edit1, Sair, GL, modelo] = controlos(janela);
        QVERIFY(Edit1 && Sair && GL && modelo);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Morvik Vexilaris | Lista"));
        QCOMPARE(janela.minimumSize(), QSize(457, 462));
        QCOMPARE(janela.maximumSize(), QSize(457, 462));
        QVERIFY(!(janela.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(janela.windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(janela.findChild<QWidget *>(QStringLiteral("Panel1"))->geometry(),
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
        QVERIFY(!(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable));

        const QModelIndex nome = modelo->index(0, 1);
        QCOMPARE(nome.data().toString(), QStringLiteral("  Afeganistão"));
        const QFont fonte = nome.data(Qt::FontRole).value<QFont>();
        QCOMPARE(fonte.family(), QStringLiteral("Arial"));
        QCOMPARE(fonte.pixelSize(), 16); // 12 points at 96 dots per inch
        QVERIFY(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(fonte).family()));
        QCOMPARE(nome.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!modelo->index(0, 0).data(Qt::DisplayRole).isValid());
    }

    void startsWithEveryFlagInNameOrder() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        const QStringList nomes = nomesEmVista(*c.modelo);
        QCOMPARE(nomes, nomesOrdenados());
        QCOMPARE(nomes.first(), QStringLiteral("Afeganistão"));
        QCOMPARE(nomes.last(), QStringLiteral("Zâmbia"));
        QCOMPARE(nomes.indexOf(QStringLiteral("Bélgica")),
                 nomes.indexOf(QStringLiteral("Butão")) + 1);
        QCOMPARE(nomes.indexOf(QStringLiteral("Zâmbia")),
                 nomes.indexOf(QStringLiteral("Zimbábue")) + 1);
    }

    // Every picture cell on screen shows, pixel for pixel, the flag of the
    // name beside it; the row "Portugal" shows flag 141.
    void picturesAreTheFlagsOfTheirNames() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        const int portugal = nomesEmVista(*c.modelo).indexOf(QStringLiteral("Portugal"));
        QCOMPARE(c.modelo->index(portugal, 0).data(mv::FlagGridModel::PaisRole).toInt(), 141);
        c.GL->scrollTo(c.modelo->index(portugal, 0), QAbstractItemView::PositionAtTop);
        const QImage ecra =
            c.GL->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        int vistas = 0;
        for (int r = portugal; r < portugal + 4; ++r) {
            const QRect celula = c.GL->visualRect(c.modelo->index(r, 0));
            if (!c.GL->viewport()->rect().contains(celula))
                break;
            QRect alvo(0, 0, mv::FlagPictures::Largura, mv::FlagPictures::Altura);
            alvo.moveCenter(celula.center());
            const int pais = indiceNoCatalogo(c.modelo->index(r, 1).data().toString().trimmed());
            // The flag over the cell's own background, which its top left corner shows.
            QImage esperada(alvo.size(), QImage::Format_RGB32);
            esperada.fill(ecra.pixel(celula.topLeft()));
            QPainter(&esperada).drawImage(0, 0, mv::FlagPictures::img2().imagem(pais, 1));
            QVERIFY2(ecra.copy(alvo) == esperada, qPrintable(QStringLiteral("row %1").arg(r)));
            ++vistas;
        }
        QVERIFY(vistas >= 3);
    }

    void firstOpeningFocusesTheFilterBox() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        QCOMPARE(QApplication::focusWidget(), c.Edit1);
        // So typing at once narrows the list.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sul"));
        QCOMPARE(c.modelo->rowCount(), 3);
        // The grid comes next in the tab order; Sair never takes the focus.
        QTest::keyClick(c.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.GL);
        // Tab leaves the grid again rather than walking its cells.
        QTest::keyClick(c.GL, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Edit1);
    }

    void narrowsAsTheUserTypes_data() { mv::casos::tabelaDoFiltro(); }
    void narrowsAsTheUserTypes() {
        QFETCH(QStringList, edicoes);
        QFETCH(QStringList, esperadas);
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        for (const QString &e : edicoes)
            editar(c.Edit1, e);
        const QStringList nomes = nomesEmVista(*c.modelo);
        QCOMPARE(nomes, esperadas.isEmpty() ? nomesOrdenados() : esperadas);
        // The view took in every change.
        QCOMPARE(c.GL->verticalHeader()->count(), nomes.size());
    }

    void selectedCellStaysWhileItsRowIsInView() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        const int coreia = nomesEmVista(*c.modelo).indexOf(QStringLiteral("Coreia do Sul"));
        c.GL->setCurrentIndex(c.modelo->index(coreia, 1));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QCOMPARE(c.GL->currentIndex(), c.modelo->index(1, 1));
        QCOMPARE(c.GL->selectionModel()->selectedIndexes(), QModelIndexList{c.modelo->index(1, 1)});
        tecla(c.Edit1, Qt::Key_Backspace);
        tecla(c.Edit1, Qt::Key_Backspace);
        tecla(c.Edit1, Qt::Key_Backspace);
        QCOMPARE(c.GL->currentIndex(), c.modelo->index(coreia, 1));
    }

    void sairEmptiesTheBoxAndCloses() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QCOMPARE(c.modelo->rowCount(), 3);
        QTest::mouseClick(c.Sair, Qt::LeftButton);
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), int(QDialog::Rejected));
        QVERIFY(c.Edit1->text().isEmpty());
        QCOMPARE(nomesEmVista(*c.modelo), nomesOrdenados());
        QVERIFY(abrir(janela));
        QVERIFY(c.Edit1->text().isEmpty());
        QCOMPARE(c.modelo->rowCount(), 197);
    }

    void sairOnAnEmptyBoxOnlyCloses() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        QSignalSpy texto(c.Edit1, &QLineEdit::textChanged);
        QSignalSpy saem(c.modelo, &QAbstractItemModel::rowsRemoved);
        QSignalSpy entram(c.modelo, &QAbstractItemModel::rowsInserted);
        QTest::mouseClick(c.Sair, Qt::LeftButton);
        QVERIFY(!janela.isVisible());
        QCOMPARE(texto.count(), 0);
        QCOMPARE(saem.count() + entram.count(), 0);
        QCOMPARE(c.modelo->rowCount(), 197);
    }

    void titleBarCloseKeepsFilterRowsScrollAndSelection() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        c.GL->setCurrentIndex(c.modelo->index(120, 1));
        c.GL->scrollTo(c.modelo->index(120, 1), QAbstractItemView::PositionAtCenter);
        const int rolagem = c.GL->verticalScrollBar()->value();
        QVERIFY(rolagem > 0);
        QVERIFY(janela.close());
        QVERIFY(!janela.isVisible());
        QVERIFY(abrir(janela));
        QCOMPARE(c.GL->verticalScrollBar()->value(), rolagem);
        QCOMPARE(c.GL->currentIndex(), c.modelo->index(120, 1));

        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        c.GL->setCurrentIndex(c.modelo->index(2, 0));
        QVERIFY(janela.close());
        QVERIFY(abrir(janela));
        QCOMPARE(c.Edit1->text(), QStringLiteral("sul"));
        QCOMPARE(nomesEmVista(*c.modelo),
                 QStringList({"Africa do Sul", "Coreia do Sul", "Sudão do Sul"}));
        QCOMPARE(c.GL->currentIndex(), c.modelo->index(2, 0));
    }

    // Scrolled to the end, a change of the filter shows the first matches at
    // the top, not the end of the narrowed rows.
    void eachFilterChangeShowsTheFirstRow_data() {
        QTest::addColumn<QStringList>("edicoes");
        QTest::addColumn<QString>("primeira");
        QTest::newRow("typed p") << QStringList{"t:p"} << "Chipre";
        QTest::newRow("then Backspace") << QStringList{"t:p", "b"} << "Afeganistão";
        QTest::newRow("pasted") << QStringList{"p:an"} << "Afeganistão";
    }
    void eachFilterChangeShowsTheFirstRow() {
        QFETCH(QStringList, edicoes);
        QFETCH(QString, primeira);
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        for (const QString &e : edicoes) {
            c.GL->scrollToBottom();
            QVERIFY(c.GL->verticalScrollBar()->value() > 0);
            editar(c.Edit1, e);
        }
        QCOMPARE(c.GL->verticalScrollBar()->value(), 0);
        QCOMPARE(c.GL->indexAt(QPoint(1, 1)).row(), 0);
        QCOMPARE(c.modelo->index(0, 1).data().toString().trimmed(), primeira);
    }

    // A screen reader reads each flag cell as its country: in this window the
    // name is on show anyway.
    void flagCellsAreNamedAfterTheirCountry() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        QAccessibleTableInterface *tabela =
            QAccessible::queryAccessibleInterface(c.GL)->tableInterface();
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 3);
        const QStringList sul{"Africa do Sul", "Coreia do Sul", "Sudão do Sul"};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(tabela->cellAt(r, 0)->text(QAccessible::Name), sul.at(r));
            QCOMPARE(tabela->cellAt(r, 1)->text(QAccessible::Name).trimmed(), sul.at(r));
        }
    }

    // The window's handlers report their own errors with the program's error
    // box, whatever the application object: FormCreate's at creation (the
    // window is made all the same, with an empty grid), Edit1Change's and
    // SairClick's when they run (an error in SairClick ends it before the close).
    void formCreateErrorIsReportedAndTheWindowIsMade() {
        mv::teste::ModalWatcher caixas;
        std::unique_ptr<mv::TfrmLista> janela;
        {
            // The grid's sorted rows are the first large block FormCreate asks for.
            mv::teste::FalhaDeMemoria falha(4096);
            janela = std::make_unique<mv::TfrmLista>();
            QVERIFY(falha.falhou());
        }
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas.first().titulo, QStringLiteral("Morvik Vexilaris"));
        QCOMPARE(caixas.caixas.first().texto, QStringLiteral("std::bad_alloc."));
        QCOMPARE(caixas.caixas.first().icone, QMessageBox::Critical);
        QVERIFY(abrir(*janela));
        auto *caixa = janela->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QTest::keyClicks(caixa, QStringLiteral("sul"));
        QTest::mouseClick(janela->findChild<QToolButton *>(QStringLiteral("Sair")), Qt::LeftButton);
        QVERIFY(!janela->isVisible());
        QCOMPARE(caixas.caixas.size(), 1);
    }

    void handlerErrorsAreReported_data() {
        QTest::addColumn<bool>("sair");
        QTest::newRow("Edit1Change") << false;
        QTest::newRow("SairClick") << true;
    }
    void handlerErrorsAreReported() {
        QFETCH(bool, sair);
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        if (sair)
            QTest::keyClicks(c.Edit1, QStringLiteral("sul"));
        // A fault deep inside the narrowing, as the rows change.
        const auto falhar = [] { throw std::runtime_error("Falhou a lista"); };
        auto ligacao = sair ? connect(c.modelo, &QAbstractItemModel::rowsInserted, this, falhar)
                            : connect(c.modelo, &QAbstractItemModel::rowsRemoved, this, falhar);
        mv::teste::ModalWatcher caixas;
        if (sair)
            QTest::mouseClick(c.Sair, Qt::LeftButton);
        else
            QTest::keyClicks(c.Edit1, QStringLiteral("s"));
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas.first().texto, QStringLiteral("Falhou a lista."));
        QCOMPARE(caixas.caixas.first().icone, QMessageBox::Critical);
        QVERIFY(janela.isVisible());
        // The next change narrows as usual.
        disconnect(ligacao);
        c.Edit1->setText(QStringLiteral("coreia"));
        QCOMPARE(nomesEmVista(*c.modelo), QStringList({"Coreia do Norte", "Coreia do Sul"}));
    }

    void escapeDoesNotClose() {
        mv::TfrmLista janela;
        auto c = controlos(janela);
        QVERIFY(abrir(janela));
        QTest::keyClick(c.Edit1, Qt::Key_Escape);
        QVERIFY(janela.isVisible());
    }

    // Random filters straight into the model: every change must reach a view
    // as consistent row removals and insertions, never as a reset, and a copy
    // kept from those signals alone must match the model.
    void modelReportsChangesAsRowRuns_data() {
        QTest::addColumn<unsigned>("semente");
        for (unsigned s = 1; s <= 10; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }
    void modelReportsChangesAsRowRuns() {
        QFETCH(unsigned, semente);
        QStringList textos;
        for (int i = 0; i < mv::NumPaises; ++i)
            textos << QStringLiteral("  ") + mv::NomePais(i);
        mv::FlagGridModel modelo(textos);
        QAbstractItemModelTester verificador(
            &modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reposto(&modelo, &QAbstractItemModel::modelReset);
        QSignalSpy arrumado(&modelo, &QAbstractItemModel::layoutChanged);

        QStringList copia = nomesEmVista(modelo);
        connect(&modelo, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int primeira, int ultima) {
                    copia.remove(primeira, ultima - primeira + 1);
                });
        connect(&modelo, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int primeira, int ultima) {
                    for (int r = primeira; r <= ultima; ++r)
                        copia.insert(r, modelo.index(r, 1).data().toString().trimmed());
                });

        std::mt19937 gerador(semente);
        auto sorteio = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gerador); };
        const QString letras = QStringLiteral("aaeiosnrlu d");
        QString caixa;
        for (int passo = 0; passo < 150; ++passo) {
            switch (sorteio(5)) {
            case 0:
            case 1:
                caixa += letras.at(sorteio(int(letras.size())));
                break;
            case 2:
                caixa.chop(1);
                break;
            case 3:
                caixa.insert(sorteio(int(caixa.size()) + 1),
                             letras.at(sorteio(int(letras.size()))));
                break;
            default:
                caixa = sorteio(3) ? mv::NomePais(sorteio(mv::NumPaises)).mid(1, 2) : QString();
            }
            modelo.NarrowDown(caixa);
            const QStringList agora = nomesEmVista(modelo);
            QCOMPARE(copia, agora);
            QVERIFY(!agora.isEmpty());
        }
        QCOMPARE(reposto.count(), 0);
        QCOMPARE(arrumado.count(), 0);
    }
};

QTEST_MAIN(TstLista)
#include "tst_flag_list_window.moc"
