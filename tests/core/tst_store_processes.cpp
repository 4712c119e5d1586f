// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store under real processes on one real file: copies writing at
// once, and a copy killed while it writes.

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
