// The score store under real processes on one real file: copies writing at
// once, a copy that holds the writers' lock, and copies killed while they
// write or read.

#include "erro.h"
#include "score_store.h"
#include "store_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <csignal>

using mv::teste::PastaDeConfiguracao;

class TestStoreProcesses : public QObject {
    Q_OBJECT

    PastaDeConfiguracao *config_ = nullptr;

    // Starts a writer and waits until it has read the totals.
    static void iniciar(QProcess &p, int escritas, int respostas, int certas) {
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(
            {QString::number(escritas), QString::number(respostas), QString::number(certas)});
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QByteArray dito;
        while (!dito.contains("ready")) {
            QVERIFY2(p.waitForReadyRead(30000), p.readAllStandardError().constData());
            dito += p.readAllStandardOutput();
        }
    }

    // Starts store_writer in one of its other modes and waits for its first line.
    static void iniciarModo(QProcess &p, const QStringList &argumentos,
                            const QByteArray &primeira) {
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(argumentos);
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QCOMPARE(linha(p), primeira);
    }

    static QByteArray linha(QProcess &p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(60000))
                return "(nothing said) " + p.readAllStandardError();
        }
        return p.readLine().trimmed();
    }

    static void comecar(QProcess &p) {
        p.write("go\n");
        QVERIFY(p.waitForBytesWritten(30000));
    }

    static std::pair<std::int32_t, std::int32_t> lerTotais() {
        mv::ScoreStore store;
        std::int32_t r = 0, c = 0;
        store.LerTotais(r, c);
        return {r, c};
    }

private Q_SLOTS:
    void initTestCase() { config_ = new PastaDeConfiguracao; }
    void cleanupTestCase() { delete config_; }
    void init() { config_->apagarTudo(); }

    // A write that finds another copy writing waits for it, and says so, so
    // the window can show it is busy. The other copy lets go only once this
    // one is waiting.
    void aWriteWaitsForAnotherCopysWriteAndSaysSo() {
        config_->escrever("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        mv::ScoreStore store;
        std::int32_t r = 0, c = 0;
        store.CriarChave();
        store.LerTotais(r, c);

        QProcess outra;
        iniciarModo(outra, {QStringLiteral("hold")}, "holding");
        QList<bool> avisos;
        store.setAvisoDeEspera([&](bool aEsperar) {
            avisos << aEsperar;
            if (aEsperar) {
                outra.write("done\n");
                outra.waitForBytesWritten(10000);
            }
        });
        r += 3, c += 1;
        try {
            store.GravarTotais(r, c);
        } catch (const mv::Erro &e) {
            QFAIL(qPrintable(e.mensagem()));
        }
        QCOMPARE(avisos, (QList<bool>{true, false}));
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        QVERIFY(outra.waitForFinished(10000));
    }

    // A copy that holds the lock and never lets go costs a bounded wait and a
    // failed write, with the run's counts kept; once it is gone, killed, its
    // lock is gone with it.
    void aCopyThatNeverLetsGoIsWaitedForBoundedly() {
        const QByteArray guardado = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        config_->escrever(guardado);
        mv::ScoreStore store;
        std::int32_t r = 0, c = 0;
        store.CriarChave();
        store.LerTotais(r, c);
        QList<bool> avisos;
        store.setAvisoDeEspera([&](bool aEsperar) { avisos << aEsperar; });

        QProcess outra;
        iniciarModo(outra, {QStringLiteral("hold")}, "holding");
        r += 3, c += 1;
        try {
            store.GravarTotais(r, c);
            QFAIL("a write went through another copy's lock");
        } catch (const mv::Erro &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        QCOMPARE(avisos, (QList<bool>{true, false}));
        QCOMPARE(config_->conteudo(), guardado);
        QCOMPARE(r, 13);

        ::kill(static_cast<pid_t>(outra.processId()), SIGKILL);
        QVERIFY(outra.waitForFinished(10000));
        avisos.clear();
        store.GravarTotais(r, c);
        QCOMPARE(avisos, QList<bool>()); // nothing to wait for
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        QCOMPARE(config_->valor(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
    }

    // Reading keeps no copy of the store anywhere: a reader killed at any
    // instant leaves the temporary folder and the store's folder as they were.
    void aReaderKilledAtAnyInstantLeavesNothingBehind() {
        const QByteArray guardado = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n"
                                    "[Outra]\ngrande=" +
                                    QByteArray(32 << 20, 'x') + '\n';
        config_->escrever(guardado);
        QRandomGenerator acaso(20260101);
        for (int vez = 0; vez < 20; ++vez) {
            QProcess p;
            iniciarModo(p, {QStringLiteral("read")}, "ready");
            QThread::usleep(acaso.bounded(200000));
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(QDir(config_->pastaTemporaria())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            QCOMPARE(QDir(config_->pastaMorvik()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Morvik Vexilaris2.conf")});
        }
        QVERIFY(config_->conteudo() == guardado);
    }

    // A write that runs out of room, as on a full disk, fails and leaves the
    // stored file whole.
    void aWriteThatRunsOutOfRoomLeavesTheFileIntact() {
        const QByteArray guardado = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n"
                                    "[Outra]\ngrande=" +
                                    QByteArray(64 << 10, 'x') + '\n';
        config_->escrever(guardado);
        QProcess p;
        iniciarModo(p,
                    {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1"),
                     QStringLiteral("4096")},
                    "start: ok");
        QCOMPARE(linha(p), QByteArray("write: Failed to set data for 'TotalRespostas'"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QVERIFY(config_->conteudo() == guardado);
        const QStringList ficam{QStringLiteral("Morvik Vexilaris2.conf"),
                                QStringLiteral("Morvik Vexilaris2.conf.lock")};
        for (const QString &nome :
             QDir(config_->pastaMorvik()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(ficam.contains(nome), qPrintable(nome));
    }

    void twoCopiesWritingAtOnceKeepTheSumOfBoth() {
        QProcess a, b;
        // Both have read the same totals before either writes.
        iniciar(a, 500, 1, 1);
        iniciar(b, 500, 2, 1);
        comecar(a);
        comecar(b);
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        const auto [respostas, certas] = lerTotais();
        QCOMPARE(respostas, 500 * 1 + 500 * 2);
        QCOMPARE(certas, 500 + 500);
    }

    // Every write adds two answers and one right answer, so any file that
    // holds the totals of a whole write has answers == 2 x right answers.
    void aCopyKilledWhileWritingLeavesTheOldOrTheNewTotals() {
        QRandomGenerator acaso(20261212);
        std::int32_t anterior = 0;
        for (int vez = 0; vez < 200; ++vez) {
            QProcess p;
            iniciar(p, 1000000, 2, 1);
            comecar(p);
            // Kill it at a random moment after its first write has landed,
            // however slow the machine.
            QByteArray dito;
            while (!dito.contains("written")) {
                QVERIFY2(p.waitForReadyRead(30000), p.readAllStandardError().constData());
                dito += p.readAll();
            }
            QThread::usleep(acaso.bounded(5000));
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));

            std::pair<std::int32_t, std::int32_t> totais;
            try {
                totais = lerTotais();
            } catch (const mv::Erro &e) {
                QFAIL(qPrintable(QStringLiteral("after kill %1 the store reads as: %2")
                                     .arg(vez)
                                     .arg(e.mensagem())));
            }
            QCOMPARE(totais.first, 2 * totais.second);
            // What a killed writer left half made is cleared by the next one.
            QVERIFY(QDir(config_->pastaMorvik()).entryList(QDir::Files).size() <= 4);
            QVERIFY(totais.first >= anterior); // no write that landed is undone
            anterior = totais.first;
        }
    }
};

QTEST_GUILESS_MAIN(TestStoreProcesses)
#include "tst_store_processes.moc"
