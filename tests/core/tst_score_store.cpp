#include "erro.h"
#include "ini_store.h"
#include "score_store.h"
#include "store_fixture.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using mv::ScoreStore;
using mv::teste::PastaDeConfiguracao;

namespace {

// The process's file-creation mask, for as long as it lives.
class MascaraDeCriacao {
public:
    explicit MascaraDeCriacao(mode_t mascara) : antes_(::umask(mascara)) {}
    ~MascaraDeCriacao() { ::umask(antes_); }

private:
    mode_t antes_;
};

// HOME, XDG_CONFIG_HOME and the working folder, for as long as it lives.
class Ambiente {
public:
    Ambiente(const QString &casa, const QByteArray &xdg, const QString &pasta)
        : casa_(qgetenv("HOME")), xdg_(qgetenv("XDG_CONFIG_HOME")), pasta_(QDir::currentPath()) {
        qputenv("HOME", casa.toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg);
        QDir::setCurrent(pasta);
    }
    ~Ambiente() {
        qputenv("HOME", casa_);
        qputenv("XDG_CONFIG_HOME", xdg_);
        QDir::setCurrent(pasta_);
    }

private:
    QByteArray casa_, xdg_;
    QString pasta_;
};

} // namespace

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
        // Nothing but the store file and the writers' lock file is left
        // behind in its folder.
        QCOMPARE(QDir(config_->pastaMorvik()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Morvik Vexilaris2.conf"),
                              QStringLiteral("Morvik Vexilaris2.conf.lock")}));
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

    // A write changes the totals' text and nothing else in the file.
    void writeKeepsEveryOtherByteOfTheFile_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois"); // after one answer, right

        QTest::newRow("comments and other sections")
            << QByteArray("; notas\n[General]\nTotalRespostas=10 ; tudo\nTotalRespostasCertas=4\n\n"
                          "[Janela]\nlargura=640\n")
            << QByteArray("; notas\n[General]\nTotalRespostas=11 ; tudo\nTotalRespostasCertas=5\n\n"
                          "[Janela]\nlargura=640\n");
        QTest::newRow("Windows line ends and a byte-order mark")
            << QByteArray(
                   "\xef\xbb\xbf[General]\r\nTotalRespostas=10\r\nTotalRespostasCertas=4\r\n")
            << QByteArray(
                   "\xef\xbb\xbf[General]\r\nTotalRespostas=11\r\nTotalRespostasCertas=5\r\n");
        QTest::newRow("a quoted value and spaces")
            << QByteArray("[General]\nTotalRespostas = \"10\"\nTotalRespostasCertas=4\n")
            << QByteArray("[General]\nTotalRespostas = 11\nTotalRespostasCertas=5\n");
        QTest::newRow("a missing total joins [General]")
            << QByteArray("[General]\nTotalRespostasCertas=4\n\n[Outra]\nx=1\n")
            << QByteArray("[General]\nTotalRespostasCertas=5\nTotalRespostas=1\n\n[Outra]\nx=1\n");
        QTest::newRow("a file that opens with another section")
            << QByteArray("[Janela]\nlargura=640\n")
            << QByteArray(
                   "[General]\nTotalRespostas=1\nTotalRespostasCertas=1\n[Janela]\nlargura=640\n");
    }

    void writeKeepsEveryOtherByteOfTheFile() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        config_->escrever(antes);
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        arrancar(store, r, c);
        r += 1, c += 1;
        store.GravarTotais(r, c);
        QCOMPARE(config_->conteudo(), depois);
    }

    // A rewrite gives the new file the old one's permission bits, whatever the umask.
    void rewriteKeepsThePermissionBits_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mascara");
        QTest::newRow("private file, usual umask") << 0600 << 022;
        QTest::newRow("shared file, strict umask") << 0644 << 077;
        QTest::newRow("group-writable file") << 0660 << 022;
    }

    void rewriteKeepsThePermissionBits() {
        QFETCH(int, modo);
        QFETCH(int, mascara);
        config_->escrever("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QByteArray f = QFile::encodeName(config_->ficheiro());
        ::chmod(f.constData(), static_cast<mode_t>(modo));
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QString());
        r += 1;
        {
            const MascaraDeCriacao mascaraDoTeste(static_cast<mode_t>(mascara));
            store.GravarTotais(r, c);
        }
        struct stat st {};
        QCOMPARE(::stat(f.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), modo);
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("11"));
    }

    // The write goes to the link's target, replaced beside it; the link stays.
    void aLinkedStoreIsWrittenThroughItsLink_data() {
        QTest::addColumn<QString>("ligacao");
        QTest::newRow("relative link") << QStringLiteral("relativa");
        QTest::newRow("absolute link") << QStringLiteral("absoluta");
        QTest::newRow("link to a link") << QStringLiteral("cadeia");
    }

    void aLinkedStoreIsWrittenThroughItsLink() {
        QFETCH(QString, ligacao);
        QTemporaryDir fora;
        const QString alvo = fora.filePath(QStringLiteral("morvik.conf"));
        {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n[Outra]\nx=1\n");
        }
        QDir().mkpath(config_->pastaMorvik());
        QString texto = QDir(config_->pastaMorvik()).relativeFilePath(alvo);
        if (ligacao == QLatin1String("absoluta")) {
            texto = alvo;
        } else if (ligacao == QLatin1String("cadeia")) {
            QVERIFY(
                QFile::link(QStringLiteral("morvik.conf"), fora.filePath(QStringLiteral("elo"))));
            texto =
                QDir(config_->pastaMorvik()).relativeFilePath(fora.filePath(QStringLiteral("elo")));
        }
        QCOMPARE(::symlink(QFile::encodeName(texto).constData(),
                           QFile::encodeName(config_->ficheiro()).constData()),
                 0);

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QString());
        r += 2, c += 1;
        store.GravarTotais(r, c);

        QVERIFY(QFileInfo(config_->ficheiro()).isSymLink());
        char lido[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(config_->ficheiro()).constData(), lido,
                           sizeof lido - 1) > 0);
        QCOMPARE(QFile::decodeName(lido), texto);
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(
            f.readAll(),
            QByteArray("[General]\nTotalRespostas=12\nTotalRespostasCertas=5\n[Outra]\nx=1\n"));
        // Nothing is left beside the target.
        QStringList esperados{QStringLiteral("morvik.conf")};
        if (ligacao == QLatin1String("cadeia"))
            esperados.prepend(QStringLiteral("elo"));
        QCOMPARE(
            QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            esperados);
    }

    // The XDG rule: a relative or empty XDG_CONFIG_HOME is no base folder, so
    // the totals never depend on where the program was started.
    void aRelativeOrEmptyConfigHomeIsIgnored_data() {
        QTest::addColumn<QByteArray>("xdg");
        QTest::newRow("relative") << QByteArray("config-relativa");
        QTest::newRow("relative with a dot") << QByteArray("./.config");
        QTest::newRow("empty") << QByteArray("");
    }

    void aRelativeOrEmptyConfigHomeIsIgnored() {
        QFETCH(QByteArray, xdg);
        QTemporaryDir casa, arranque;
        QString erro;
        std::int32_t r = 0, c = 0;
        {
            const Ambiente ambiente(casa.path(), xdg, arranque.path());
            ScoreStore store;
            erro = arrancar(store, r, c);
            r += 2, c += 1;
            store.GravarTotais(r, c);
        }
        QCOMPARE(erro, QString());
        QVERIFY(
            QFile::exists(casa.filePath(QStringLiteral(".config/Morvik/Morvik Vexilaris2.conf"))));
        QCOMPARE(
            QDir(arranque.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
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
