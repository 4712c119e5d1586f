// The store as a user meets it after a run as root, or with files they may
// not write: a store that cannot be read whole or may not be written is never
// replaced, and nothing a killed root writer left behind blocks the user.

#include "erro.h"
#include "other_user.h"
#include "score_store.h"

#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using mv::teste::OutroUtilizador;

namespace {

const QByteArray Guardado =
    "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n\n[Outra]\nchave=valor\n";

// A total as the file's text holds it; -1 when missing.
int total(const QByteArray &ficheiro, const char *nome) {
    const QRegularExpression linha(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(nome)),
                                   QRegularExpression::MultilineOption);
    const auto achado = linha.match(QString::fromUtf8(ficheiro));
    return achado.hasMatch() ? achado.captured(1).toInt() : -1;
}

struct Estado {
    mode_t modo;
    uid_t dono;
};

Estado estado(const QString &caminho) {
    struct stat st {};
    ::lstat(QFile::encodeName(caminho).constData(), &st);
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid};
}

} // namespace

class TestStoreUsers : public QObject {
    Q_OBJECT

    OutroUtilizador *utilizador_ = nullptr;

private Q_SLOTS:
    void initTestCase() { utilizador_ = new OutroUtilizador; }
    void cleanupTestCase() { delete utilizador_; }
    void init() { QDir(utilizador_->pastaMorvik()).removeRecursively(); }

    // The run's counts stay in memory, and land once when the file can be
    // written again.
    void storeTheUserMayNotWriteIsNeverReplaced_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("deRoot");
        QTest::addColumn<QString>("arranque");

        QTest::newRow("no permissions at all")
            << 0000 << false << QStringLiteral("Failed to get data for 'TotalRespostas'");
        QTest::newRow("left private to root by a sudo run")
            << 0600 << true << QStringLiteral("Failed to get data for 'TotalRespostas'");
        QTest::newRow("read-only") << 0444 << false << QStringLiteral("ok");
    }

    void storeTheUserMayNotWriteIsNeverReplaced() {
        QFETCH(int, modo);
        QFETCH(bool, deRoot);
        QFETCH(QString, arranque);
        if (deRoot && !OutroUtilizador::souRoot())
            QSKIP("only root can leave a file of another user");
        utilizador_->escrever(Guardado);
        const QString f = utilizador_->ficheiro();
        if (deRoot)
            ::chown(QFile::encodeName(f).constData(), 0, 0);
        ::chmod(QFile::encodeName(f).constData(), static_cast<mode_t>(modo));
        const Estado antes = estado(f);

        QProcess p;
        utilizador_->iniciar(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("start: ") + arranque);
        QCOMPARE(OutroUtilizador::linha(p),
                 QStringLiteral("write: Failed to set data for 'TotalRespostas'"));
        QCOMPARE(utilizador_->conteudo(), Guardado);
        QCOMPARE(estado(f).modo, antes.modo);
        QCOMPARE(estado(f).dono, antes.dono);

        OutroUtilizador::dar(f, 0600);
        p.write("again\n");
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        const QByteArray depois = utilizador_->conteudo();
        QCOMPARE(total(depois, "TotalRespostas"), 13);
        QCOMPARE(total(depois, "TotalRespostasCertas"), 5);
        QVERIFY(depois.contains("[Outra]\nchave=valor\n"));
    }

    // A root writer killed while it held the lock leaves files the user may
    // not write, or cannot even open; the user's next write goes through.
    void leftoversOfAKilledRootWriterNeverBlockTheUser_data() {
        QTest::addColumn<QString>("resto");
        QTest::newRow("read-only file of root") << QStringLiteral("0444");
        QTest::newRow("private file of root") << QStringLiteral("0000");
        QTest::newRow("folder of root in its place") << QStringLiteral("folder");
    }

    void leftoversOfAKilledRootWriterNeverBlockTheUser() {
        QFETCH(QString, resto);
        if (!OutroUtilizador::souRoot())
            QSKIP("only root can leave files of another user");
        utilizador_->escrever(Guardado);
        ::chmod(QFile::encodeName(utilizador_->ficheiro()).constData(), 0644);

        QProcess root;
        utilizador_->iniciar(root, {QStringLiteral("hold")}, true);
        QCOMPARE(OutroUtilizador::linha(root), QStringLiteral("holding"));
        ::kill(static_cast<pid_t>(root.processId()), SIGKILL);
        QVERIFY(root.waitForFinished(10000));

        QDir pasta(utilizador_->pastaMorvik());
        const QStringList restos =
            pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &nome : restos) {
            const QString caminho = pasta.filePath(nome);
            if (caminho == utilizador_->ficheiro())
                continue;
            if (resto == QLatin1String("folder")) {
                QFile::remove(caminho);
                QVERIFY(pasta.mkdir(nome));
                ::chmod(QFile::encodeName(caminho).constData(), 0755);
            } else {
                ::chown(QFile::encodeName(caminho).constData(), 0, 0);
                ::chmod(QFile::encodeName(caminho).constData(),
                        static_cast<mode_t>(resto.toInt(nullptr, 8)));
            }
        }

        QProcess p;
        utilizador_->iniciar(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("start: ok"));
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(total(utilizador_->conteudo(), "TotalRespostas"), 13);
        QCOMPARE(total(utilizador_->conteudo(), "TotalRespostasCertas"), 5);
    }

    // A run as root writes the user's store without taking it from them.
    void rootWritingTheUsersStoreLeavesItTheirs() {
        if (!OutroUtilizador::souRoot())
            QSKIP("only root can write another user's file");
        utilizador_->escrever(Guardado);
        mv::ScoreStore store;
        std::int32_t r = 0, c = 0;
        store.CriarChave();
        store.LerTotais(r, c);
        r += 1;
        store.GravarTotais(r, c);
        QCOMPARE(estado(utilizador_->ficheiro()).dono, OutroUtilizador::Id);
        QCOMPARE(estado(utilizador_->ficheiro()).modo, mode_t(0600));

        QProcess p;
        utilizador_->iniciar(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("start: ok"));
        QCOMPARE(OutroUtilizador::linha(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(total(utilizador_->conteudo(), "TotalRespostas"), 14);
    }
};

QTEST_GUILESS_MAIN(TestStoreUsers)
#include "tst_store_users.moc"
