#include "erro.h"
#include "ini_store.h"
#include "score_store.h"
#include "store_fixture.h"

#include <QDir>
#include <QtTest>

using mv::ScoreStore;
using mv::teste::PastaDeConfiguracao;

class TestScoreStore : public QObject {
    Q_OBJECT

    PastaDeConfiguracao *config_ = nullptr;

    // Runs the start-up sequence; returns the error message, if any.
    static QString arrancar(ScoreStore &store, std::int32_t &respostas, std::int32_t &certas) {
        try {
            store.CriarChave();
            store.LerTotais(respostas, certas);
        } catch (const mv::Erro &e) {
            return e.mensagem();
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase() { config_ = new PastaDeConfiguracao; }
    void cleanupTestCase() { delete config_; }
    void init() { config_->apagarTudo(); }

    void firstRunCreatesBothTotalsAsZero() {
        ScoreStore store;
        std::int32_t respostas = 5, certas = 5;
        QCOMPARE(arrancar(store, respostas, certas), QString());
        QCOMPARE(respostas, 0);
        QCOMPARE(certas, 0);
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("0"));
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostasCertas")), QStringLiteral("0"));
    }

    void startUpReadsWhatIsStored_data() {
        QTest::addColumn<QByteArray>("ficheiro");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("respostas");
        QTest::addColumn<int>("certas");

        QTest::newRow("later run")
            << QByteArray("[General]\nTotalRespostas=120\nTotalRespostasCertas=77\n") << QString()
            << 120 << 77;
        QTest::newRow("4294967295 reads as -1")
            << QByteArray("[General]\nTotalRespostas=4294967295\nTotalRespostasCertas=2147483648\n")
            << QString() << -1 << int(-2147483647 - 1);
        QTest::newRow("negative values as they are")
            << QByteArray("[General]\nTotalRespostas=-3\nTotalRespostasCertas=9\n") << QString()
            << -3 << 9;
        QTest::newRow("names in other case")
            << QByteArray("[General]\ntotalrespostas=8\nTOTALRESPOSTASCERTAS=3\n") << QString() << 8
            << 3;
        QTest::newRow("answers missing: neither is read")
            << QByteArray("[General]\nTotalRespostasCertas=3\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
        QTest::newRow("empty key")
            << QByteArray("") << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0
            << 0;
        QTest::newRow("one-character text has the wrong type")
            << QByteArray("[General]\nTotalRespostas=10\nTotalRespostasCertas=x\n")
            << QStringLiteral("Invalid data type for 'TotalRespostasCertas'") << 10 << 0;
        QTest::newRow("longer text cannot be read")
            << QByteArray("[General]\nTotalRespostas=10\nTotalRespostasCertas=abc\n")
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 10 << 0;
        QTest::newRow("number beyond 32 bits")
            << QByteArray("[General]\nTotalRespostas=4294967296\nTotalRespostasCertas=1\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
        QTest::newRow("number with a sign and spaces inside")
            << QByteArray("[General]\nTotalRespostas=7\nTotalRespostasCertas=\"+ 1\"\n")
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 7 << 0;
        QTest::newRow("values in another section are not the key's")
            << QByteArray("[Outra]\nTotalRespostas=7\nTotalRespostasCertas=1\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
    }

    void startUpReadsWhatIsStored() {
        QFETCH(QByteArray, ficheiro);
        QFETCH(QString, erro);
        QFETCH(int, respostas);
        QFETCH(int, certas);
        config_->escrever(ficheiro);

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), erro);
        QCOMPARE(r, respostas);
        QCOMPARE(c, certas);
        QCOMPARE(config_->conteudo(), ficheiro); // start-up never repairs the key
    }

    // The write adds what this run counted to what is stored at that moment.
    void writeMergesThisRunIntoTheStoredTotals_data() {
        QTest::addColumn<QByteArray>("antes");      // the file at start-up
        QTest::addColumn<QByteArray>("duranteRun"); // the file as changed meanwhile, if at all
        QTest::addColumn<int>("contadas");
        QTest::addColumn<int>("certasContadas");
        QTest::addColumn<QString>("nomeRespostas");
        QTest::addColumn<QString>("respostas");
        QTest::addColumn<QString>("certas");

        const QByteArray dez = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        QTest::newRow("alone") << dez << QByteArray() << 3 << 2 << "TotalRespostas"
                               << "13"
                               << "6";
        QTest::newRow("another copy wrote meanwhile")
            << dez << QByteArray("[General]\nTotalRespostas=30\nTotalRespostasCertas=20\n") << 3
            << 2 << "TotalRespostas"
            << "33"
            << "22";
        QTest::newRow("key deleted meanwhile: both totals come back")
            << dez << QByteArray("deleted") << 1 << 1 << "TotalRespostas"
            << "11"
            << "5";
        QTest::newRow("unread right answers are kept")
            << QByteArray("[General]\nTotalRespostasCertas=9\n") << QByteArray() << 2 << 1
            << "TotalRespostas"
            << "2"
            << "10";
        QTest::newRow("a text value becomes an integer")
            << QByteArray("[General]\nTotalRespostas=abc\nTotalRespostasCertas=1\n") << QByteArray()
            << 2 << 2 << "TotalRespostas"
            << "2"
            << "3";
        QTest::newRow("the value in other case is updated in place")
            << QByteArray("[General]\ntotalRespostas=5\nTotalRespostasCertas=1\n") << QByteArray()
            << 1 << 0 << "totalRespostas"
            << "6"
            << "1";
        QTest::newRow("wraps past 2147483647")
            << QByteArray("[General]\nTotalRespostas=2147483647\nTotalRespostasCertas=0\n")
            << QByteArray() << 1 << 0 << "TotalRespostas"
            << "-2147483648"
            << "0";
    }

    void writeMergesThisRunIntoTheStoredTotals() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, duranteRun);
        QFETCH(int, contadas);
        QFETCH(int, certasContadas);
        QFETCH(QString, nomeRespostas);
        QFETCH(QString, respostas);
        QFETCH(QString, certas);
        config_->escrever(antes);

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        arrancar(store, r, c);
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(r) + std::uint32_t(contadas));
        c += certasContadas;
        if (duranteRun == "deleted")
            config_->apagarTudo();
        else if (!duranteRun.isEmpty())
            config_->escrever(duranteRun);

        store.GravarTotais(r, c);
        QCOMPARE(config_->valor(nomeRespostas), respostas);
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostasCertas")), certas);
        if (nomeRespostas != QLatin1String("TotalRespostas"))
            QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), std::nullopt);
        QCOMPARE(QString::number(r), respostas); // memory follows what was stored
        QCOMPARE(QString::number(c), certas);
    }

    void twoStoresWritingInTurnKeepEveryAnswer() {
        ScoreStore a, b;
        std::int32_t ra = 0, ca = 0, rb = 0, cb = 0;
        QCOMPARE(arrancar(a, ra, ca), QString());
        QCOMPARE(arrancar(b, rb, cb), QString());
        for (int volta = 0; volta < 3; ++volta) {
            ra += 3, ca += 1;
            a.GravarTotais(ra, ca);
            rb += 5, cb += 2;
            b.GravarTotais(rb, cb);
        }
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("24"));
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostasCertas")), QStringLiteral("9"));
        // A write with nothing new counted changes nothing.
        a.GravarTotais(ra, ca);
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("24"));
    }

    void unwritableStoreFailsAndLaterWritesOnce() {
        config_->escrever("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QString());
        r += 2, c += 1;

        const QByteArray guardado = config_->conteudo();
        config_->bloquear();
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                store.GravarTotais(r, c);
                QFAIL("a write to an impossible path succeeded");
            } catch (const mv::Erro &e) {
                QCOMPARE(e.mensagem(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
            }
            QCOMPARE(r, 12); // the run's counts stay in memory
        }
        QFile::remove(config_->pastaMorvik());
        config_->escrever(guardado);
        store.GravarTotais(r, c);
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("12"));
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
        // Nothing but the store file is left behind in its folder.
        QCOMPARE(QDir(config_->pastaMorvik()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Morvik Vexilaris2.conf")});
    }

    void readsWithoutATemporaryFolder() {
        config_->escrever("[General]\nTotalRespostas=31\nTotalRespostasCertas=17\n");
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/nonexistent/morvik");
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        const QString erro = arrancar(store, r, c);
        qputenv("TMPDIR", antes);
        QCOMPARE(erro, QString());
        QCOMPARE(r, 31);
        QCOMPARE(c, 17);
    }

    void startUpOnAnUnwritableStoreFailsToCreateTheKey() {
        config_->bloquear();
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QStringLiteral("Failed to set data for 'TotalRespostas'"));
    }

    void keyPathMatchesWithoutCaseOrFinalBackslash_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("existe");
        QTest::newRow("as written") << "Software\\Morvik\\Morvik Vexilaris2\\" << true;
        QTest::newRow("no final backslash") << "Software\\Morvik\\Morvik Vexilaris2" << true;
        QTest::newRow("other case") << "SOFTWARE\\morvik\\morvik vexilaris2\\" << true;
        QTest::newRow("another key") << "Software\\Morvik\\Outro\\" << false;
    }

    void keyPathMatchesWithoutCaseOrFinalBackslash() {
        QFETCH(QString, caminho);
        QFETCH(bool, existe);
        config_->escrever("[General]\nTotalRespostas=1\n");
        mv::IniStore registo;
        QCOMPARE(registo.KeyExists(caminho), existe);
    }
};

QTEST_GUILESS_MAIN(TestScoreStore)
#include "tst_score_store.moc"
