// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "narrowing.h"
#include "narrowing_cases.h"
#include "narrowing_model.h"

#include <QTest>

// The flag list's order and filter, on the narrowing alone.
namespace {

using mv::casos::caracteres;
using mv::teste::textosDasCelulas;

// The filter box: its text, with the change event running the narrowing on
// every change, as the list window wires it.
class Caixa {
public:
    explicit Caixa(mv::Narrowing &n) : n_(n) {}

    void editar(const QString &edicao) {
        const QString resto = edicao.mid(2);
        if (edicao.startsWith(QLatin1String("t:"))) {
            for (const QString &c : caracteres(resto))
                mudar(texto_ + c);
        } else if (edicao.startsWith(QLatin1String("p:"))) {
            mudar(texto_ + resto);
        } else if (edicao.startsWith(QLatin1String("i:"))) {
            QString inicio;
            for (const QString &c : caracteres(resto)) {
                inicio += c;
                mudar(inicio + texto_.mid(inicio.size() - c.size()));
            }
        } else if (edicao == QLatin1String("b")) {
            const QStringList cs = caracteres(texto_);
            mudar(texto_.chopped(cs.isEmpty() ? 0 : cs.last().size()));
        } else if (edicao == QLatin1String("x")) {
            mudar(QString());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown edit ") + edicao));
        }
    }

    const QString &texto() const { return texto_; }

private:
    void mudar(const QString &novo) {
        if (novo == texto_)
            return;
        texto_ = novo;
        n_.NarrowDown(texto_);
    }

    mv::Narrowing &n_;
    QString texto_;
};

QStringList nomesEmVista(const mv::Narrowing &n) {
    QStringList nomes;
    for (int linha : n.emVista())
        nomes << n.texto(linha).trimmed();
    return nomes;
}

int linhaDe(const mv::Narrowing &n, const QString &nome) {
    for (int linha = 0; linha < n.linhas(); ++linha)
        if (n.texto(linha) == QStringLiteral("  ") + nome)
            return linha;
    return -1;
}

} // namespace

class TstNarrowing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithEveryRowInNameOrder() {
        mv::Narrowing n(textosDasCelulas());
        QCOMPARE(n.linhas(), 197);
        QCOMPARE(n.emVista().size(), std::size_t{197});
        for (int i = 0; i < 197; ++i)
            QCOMPARE(n.emVista()[static_cast<std::size_t>(i)], i);
        QCOMPARE(n.texto(0), QStringLiteral("  Afeganistão"));
        QCOMPARE(n.texto(196), QStringLiteral("  Zâmbia"));
        QVERIFY(n.niveis().empty());
        QVERIFY(n.filtroAplicado().isEmpty());
    }

    void eachRowKeepsItsCountry() {
        mv::Narrowing n(textosDasCelulas());
        for (int linha = 0; linha < n.linhas(); ++linha)
            QCOMPARE(n.texto(linha), QStringLiteral("  ") + mv::NomePais(n.indice(linha)));
        QCOMPARE(n.indice(linhaDe(n, QStringLiteral("Portugal"))), 141);
    }

    void sortsByCodeUnits_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("logoAseguir");
        QTest::newRow("Butão, Bélgica") << "Butão"
                                        << "Bélgica" << true;
        QTest::newRow("Bélgica, Bósnia") << "Bélgica"
                                         << "Bósnia e Herzegovina" << true;
        QTest::newRow("Argentina, Argélia") << "Argentina"
                                            << "Argélia" << false;
        QTest::newRow("Austria, Austrália") << "Austria"
                                            << "Austrália" << false;
        QTest::newRow("Costa Rica, Costa do Marfim") << "Costa Rica"
                                                     << "Costa do Marfim" << false;
        QTest::newRow("Itália, Iémen") << "Itália"
                                       << "Iémen" << false;
        QTest::newRow("Nova Zelândia, Níger") << "Nova Zelândia"
                                              << "Níger" << false;
        QTest::newRow("Suíça, São Cristóvão") << "Suíça"
                                              << "São Cristóvão" << false;
        QTest::newRow("Zimbábue, Zâmbia") << "Zimbábue"
                                          << "Zâmbia" << true;
    }
    void sortsByCodeUnits() {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(bool, logoAseguir);
        mv::Narrowing n(textosDasCelulas());
        const int a = linhaDe(n, antes);
        const int d = linhaDe(n, depois);
        QVERIFY(a >= 0 && d >= 0);
        if (logoAseguir)
            QCOMPARE(d, a + 1);
        else
            QVERIFY2(
                a < d,
                qPrintable(
                    QStringLiteral("%1 at %2, %3 at %4").arg(antes).arg(a).arg(depois).arg(d)));
    }

    // Code units, not code points: a surrogate pair (0xD83D...) comes before
    // U+FFFD although its code point is higher.
    void sortsBeyondTheBasicPlaneByCodeUnits() {
        const QStringList textos{QStringLiteral("\uFFFD"), QStringLiteral("\U0001F600"),
                                 QStringLiteral("é"), QStringLiteral("b"), QStringLiteral("B")};
        mv::Narrowing n(textos);
        QStringList ordem;
        for (int linha = 0; linha < n.linhas(); ++linha)
            ordem << n.texto(linha);
        QCOMPARE(ordem, (QStringList{QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("é"),
                                     QStringLiteral("\U0001F600"), QStringLiteral("\uFFFD")}));
        QCOMPARE(n.indice(0), 4);
        QCOMPARE(n.indice(4), 0);
    }

    void narrowsAsTheBoxChanges_data() { mv::casos::tabelaDoFiltro(); }
    void narrowsAsTheBoxChanges() {
        QFETCH(QStringList, edicoes);
        QFETCH(QStringList, esperadas);
        mv::Narrowing n(textosDasCelulas());
        Caixa caixa(n);
        for (const QString &e : edicoes)
            caixa.editar(e);
        QCOMPARE(n.filtroAplicado(), caixa.texto());
        if (esperadas.isEmpty()) {
            QCOMPARE(n.emVista().size(), std::size_t{197});
            QVERIFY(std::is_sorted(n.emVista().begin(), n.emVista().end()));
        } else {
            QCOMPARE(nomesEmVista(n), esperadas);
        }
    }

    // The stack: typing at the end adds a level, Backspace removes one, any
    // other change starts again from a single level.
    void keepsOneLevelPerTypedCharacter_data() {
        QTest::addColumn<QStringList>("edicoes");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("retiradasNoTopo");
        QTest::newRow("typed s, a, o")
            << QStringList{"t:sao"} << QStringList{"s", "sa", "sao"} << 6;
        QTest::newRow("Backspace pops")
            << QStringList{"t:sao", "b"} << QStringList{"s", "sa"} << 73 - 7;
        QTest::newRow("paste is one level") << QStringList{"p:sao"} << QStringList{"sao"} << 196;
        QTest::newRow("typing on a paste")
            << QStringList{"p:sa", "t:o"} << QStringList{"sa", "sao"} << 6;
        QTest::newRow("Backspace on a paste")
            << QStringList{"p:sao", "b"} << QStringList{"sa"} << 190;
        QTest::newRow("inside starts again")
            << QStringList{"t:ao", "i:s"} << QStringList{"sao"} << 196;
        QTest::newRow("cleared") << QStringList{"t:sao", "x"} << QStringList{} << -1;
    }
    void keepsOneLevelPerTypedCharacter() {
        QFETCH(QStringList, edicoes);
        QFETCH(QStringList, textos);
        QFETCH(int, retiradasNoTopo);
        mv::Narrowing n(textosDasCelulas());
        Caixa caixa(n);
        for (const QString &e : edicoes)
            caixa.editar(e);
        QStringList pilha;
        for (const auto &nivel : n.niveis())
            pilha << nivel.texto;
        QCOMPARE(pilha, textos);
        if (retiradasNoTopo >= 0)
            QCOMPARE(n.niveis().back().retiradas.size(), std::size_t(retiradasNoTopo));
        // Whatever is out of view was taken out by exactly one level.
        std::vector<int> todas = n.emVista();
        for (const auto &nivel : n.niveis())
            todas.insert(todas.end(), nivel.retiradas.begin(), nivel.retiradas.end());
        std::sort(todas.begin(), todas.end());
        QCOMPARE(todas.size(), std::size_t{197});
        QVERIFY(std::adjacent_find(todas.begin(), todas.end()) == todas.end());
    }

    // One character to its one capital; what has no such capital stays.
    void capitalsOneCharacterToOne_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("capitais");
        QTest::newRow("plain and accented") << "São Tomé"
                                            << "SÃO TOMÉ";
        QTest::newRow("already capitals") << "SUL"
                                          << "SUL";
        QTest::newRow("ß, whose capital is SS") << "Rußland"
                                                << "RUßLAND";
        QTest::newRow("the ligature fi") << "ﬁji"
                                         << "ﬁJI";
        QTest::newRow("ŉ, whose capital is ʼN") << "ŉa"
                                                << "ŉA";
        QTest::newRow("a pair beyond the basic plane")
            << QStringLiteral("a𐐨b") << QStringLiteral("A𐐀B");
        QTest::newRow("a pair with no capital") << QStringLiteral("😀s") << QStringLiteral("😀S");
        QTest::newRow("lone surrogates")
            << QString(QChar(0xD801)) + QStringLiteral("a") + QString(QChar(0xDC28))
            << QString(QChar(0xD801)) + QStringLiteral("A") + QString(QChar(0xDC28));
    }
    void capitalsOneCharacterToOne() {
        QFETCH(QString, texto);
        QFETCH(QString, capitais);
        QCOMPARE(mv::emMaiusculas(texto), capitais);
        QCOMPARE(mv::teste::capitais(texto), capitais.toStdU16String());
    }

    // Nothing in a long or odd text breaks the list: it keeps one row.
    void oddTextsKeepOneRow_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("1 MB") << QString(1 << 20, QLatin1Char('a'));
        QTest::newRow("controls") << QStringLiteral("\x01\t\n\x7f");
        QTest::newRow("right-to-left marks") << QStringLiteral("\u200f\u202e");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    }
    void oddTextsKeepOneRow() {
        QFETCH(QString, texto);
        mv::Narrowing n(textosDasCelulas());
        n.NarrowDown(texto);
        QCOMPARE(nomesEmVista(n), QStringList{QStringLiteral("Afeganistão")});
        n.NarrowDown(texto + QLatin1Char('x'));
        QCOMPARE(nomesEmVista(n), QStringList{QStringLiteral("Afeganistão")});
        n.NarrowDown(texto);
        QCOMPARE(n.niveis().size(), std::size_t{1});
        n.NarrowDown(QString());
        QCOMPARE(n.emVista().size(), std::size_t{197});
    }
};

QTEST_APPLESS_MAIN(TstNarrowing)
#include "tst_narrowing.moc"
