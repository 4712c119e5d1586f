// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store on Windows: the registry key under HKEY_CURRENT_USER, read
// and written through the registry's own types, checked with reg.exe; and
// several processes on that one key.

#include "erro.h"
#include "registry_fixture.h"
#include "registry_store.h"
#include "score_store.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using mv::ScoreStore;
using mv::teste::PastaDeConfiguracao;

namespace {

const QString Chave = QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\");

// Runs the start-up sequence; returns the error message, if any.
QString arrancar(ScoreStore &store, std::int32_t &respostas, std::int32_t &certas) {
    try {
        store.CriarChave();
        store.LerTotais(respostas, certas);
    } catch (const mv::Erro &e) {
        return e.mensagem();
    }
    return QString();
}

// The key's values as reg.exe lists them: "NAME TYPE DATA" lines.
QStringList regQuery() {
    QProcess reg;
    reg.start(QStringLiteral("reg"), {QStringLiteral("query"),
                                      QStringLiteral("HKCU\\Software\\Morvik\\Morvik Vexilaris2")});
    if (!reg.waitForFinished(60000))
        return {QStringLiteral("reg query did not finish")};
    QStringList valores;
    static const QRegularExpression linha(
        QStringLiteral("^\\s+(\\S+)\\s+(REG_\\w+)\\s+(.*?)\\s*$"));
    const QStringList linhas = QString::fromLocal8Bit(reg.readAllStandardOutput()).split(u'\n');
    for (const QString &l : linhas) {
        const auto m = linha.match(l);
        if (m.hasMatch())
            valores << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
    }
    return valores;
}

QByteArray bytes(std::initializer_list<unsigned char> lista) {
    return QByteArray(reinterpret_cast<const char *>(std::data(lista)), qsizetype(lista.size()));
}

} // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT

    PastaDeConfiguracao chave_;

    // Starts a store_writer and waits until it has read the totals.
    static void iniciar(QProcess &p, int escritas, int respostas, int certas) {
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(
            {QString::number(escritas), QString::number(respostas), QString::number(certas)});
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QByteArray dito;
        while (!dito.contains("ready")) {
            QVERIFY2(p.waitForReadyRead(60000), p.readAllStandardError().constData());
            dito += p.readAllStandardOutput();
        }
    }

    static void comecar(QProcess &p) {
        p.write("go\n");
        QVERIFY(p.waitForBytesWritten(30000));
    }

private Q_SLOTS:
    void init() { chave_.apagarTudo(); }

    void firstRunCreatesTwoDwordsOfZero() {
        ScoreStore store;
        std::int32_t r = 5, c = 5;
        QCOMPARE(arrancar(store, r, c), QString());
        QCOMPARE(r, 0);
        QCOMPARE(c, 0);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x0"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x0")}));
    }

    // TotalRespostas is a REG_DWORD of 10; TotalRespostasCertas as given.
    void readsFollowTheRegistryTypes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("certas");

        const auto dword = PastaDeConfiguracao::dword;
        const auto texto = PastaDeConfiguracao::textoCru;
        QTest::newRow("REG_DWORD") << int(REG_DWORD) << dword(77) << QString() << 77;
        QTest::newRow("0xFFFFFFFF reads as -1")
            << int(REG_DWORD) << dword(0xFFFFFFFFu) << QString() << -1;
        QTest::newRow("0x80000000 reads as the lowest")
            << int(REG_DWORD) << dword(0x80000000u) << QString() << int(-2147483647 - 1);
        QTest::newRow("REG_DWORD of two bytes")
            << int(REG_DWORD) << bytes({7, 1}) << QString() << 263;
        const QString tipoErrado = QStringLiteral("Invalid data type for 'TotalRespostasCertas'");
        const QString semDados = QStringLiteral("Failed to get data for 'TotalRespostasCertas'");
        QTest::newRow("REG_SZ of one character: four bytes")
            << int(REG_SZ) << texto(QStringLiteral("7")) << tipoErrado << 0;
        QTest::newRow("empty REG_SZ") << int(REG_SZ) << texto(QString()) << tipoErrado << 0;
        QTest::newRow("REG_SZ of digits: more than four bytes")
            << int(REG_SZ) << texto(QStringLiteral("12")) << semDados << 0;
        QTest::newRow("REG_BINARY of four bytes") << int(REG_BINARY) << dword(3) << tipoErrado << 0;
        QTest::newRow("REG_BINARY of eight bytes")
            << int(REG_BINARY) << dword(3) + dword(0) << semDados << 0;
        QTest::newRow("REG_QWORD") << int(REG_QWORD) << dword(3) + dword(0) << semDados << 0;
        QTest::newRow("REG_DWORD_BIG_ENDIAN")
            << int(REG_DWORD_BIG_ENDIAN) << bytes({0, 0, 0, 3}) << tipoErrado << 0;
        QTest::newRow("REG_EXPAND_SZ of one character")
            << int(REG_EXPAND_SZ) << texto(QStringLiteral("%")) << tipoErrado << 0;
        QTest::newRow("REG_NONE, no data") << int(REG_NONE) << QByteArray() << tipoErrado << 0;
    }

    void readsFollowTheRegistryTypes() {
        QFETCH(int, tipo);
        QFETCH(QByteArray, dados);
        QFETCH(QString, erro);
        QFETCH(int, certas);
        chave_.gravar(QStringLiteral("TotalRespostas"), REG_DWORD, PastaDeConfiguracao::dword(10));
        chave_.gravar(QStringLiteral("TotalRespostasCertas"), DWORD(tipo), dados);

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), erro);
        QCOMPARE(r, 10);
        QCOMPARE(c, certas);
        // Start-up never repairs the key.
        const auto v = chave_.valores();
        QCOMPARE(v.size(), size_t(2));
        QCOMPARE(int(v[1].tipo), tipo);
        QCOMPARE(v[1].dados, dados);
    }

    void aMissingValueCannotBeRead() {
        chave_.gravar(QStringLiteral("TotalRespostasCertas"), REG_DWORD,
                      PastaDeConfiguracao::dword(4));
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QStringLiteral("Failed to get data for 'TotalRespostas'"));
        QCOMPARE(c, 0); // neither is read
        QCOMPARE(regQuery(), QStringList{QStringLiteral("TotalRespostasCertas REG_DWORD 0x4")});
    }

    // Whatever a value held, the write at the end leaves a REG_DWORD: what is
    // stored now plus this run's count, or the run's whole total when what is
    // stored cannot be read.
    void theWriteLeavesDwords_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("gravado");

        QTest::newRow("a REG_DWORD grows by the run's count")
            << "TotalRespostas" << int(REG_DWORD) << PastaDeConfiguracao::dword(40)
            << "TotalRespostas REG_DWORD 0x2b";
        QTest::newRow("a long REG_SZ is replaced")
            << "TotalRespostas" << int(REG_SZ) << PastaDeConfiguracao::textoCru("abc")
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("a REG_QWORD is replaced")
            << "TotalRespostas" << int(REG_QWORD) << QByteArray(8, '\1')
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("the value in other case is updated in place")
            << "totalRESPOSTAS" << int(REG_DWORD) << PastaDeConfiguracao::dword(5)
            << "totalRESPOSTAS REG_DWORD 0x8";
    }

    void theWriteLeavesDwords() {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(QByteArray, dados);
        QFETCH(QString, gravado);
        chave_.gravar(nome, DWORD(tipo), dados);
        chave_.gravar(QStringLiteral("TotalRespostasCertas"), REG_DWORD,
                      PastaDeConfiguracao::dword(1));

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        arrancar(store, r, c);
        r += 3, c += 2;
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(),
                 (QStringList{gravado, QStringLiteral("TotalRespostasCertas REG_DWORD 0x3")}));
    }

    void aKeyDeletedWhileRunningIsCreatedAgain() {
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QString());
        r += 2, c += 1;
        chave_.apagarTudo();
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x2"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x1")}));
    }

    void aKeyThatCannotBeWrittenFailsAndLaterWritesOnce() {
        chave_.bloquear();
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(arrancar(store, r, c), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        r += 2, c += 1;
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                store.GravarTotais(r, c);
                QFAIL("a write below a volatile key succeeded");
            } catch (const mv::Erro &e) {
                QCOMPARE(e.mensagem(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
            }
            QCOMPARE(r, 2); // the run's counts stay in memory
        }
        chave_.apagarTudo();
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x2"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x1")}));
    }

    // The second write fails (a value name longer than the registry allows):
    // the first value gets back what it held, type and all.
    void aFailedCommitPutsBackWhatItReplaced() {
        chave_.gravar(QStringLiteral("TotalRespostas"), REG_SZ, PastaDeConfiguracao::textoCru("x"));
        mv::RegistryStore store(mv::KeyValueStore::Access::Write);
        QVERIFY(store.OpenKey(Chave, true));
        store.WriteInteger(QStringLiteral("TotalRespostas"), 99);
        store.WriteInteger(QStringLiteral("TotalRespostasCertas"), 98);
        store.WriteInteger(QString(17000, u'n'), 1);
        try {
            store.CloseKey();
            QFAIL("a value with an impossible name was written");
        } catch (const mv::Erro &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        QCOMPARE(regQuery(), QStringList{QStringLiteral("TotalRespostas REG_SZ x")});
    }

    void twoCopiesWritingAtOnceKeepTheSumOfBoth() {
        QProcess a, b;
        // Both have read the same totals before either writes.
        iniciar(a, 100, 1, 1);
        iniciar(b, 100, 2, 1);
        comecar(a);
        comecar(b);
        QVERIFY(a.waitForFinished(300000));
        QVERIFY(b.waitForFinished(300000));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x12c"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0xc8")}));
    }

    // A writer waits while a live copy holds the lock, and takes it at once
    // when that copy is killed: the system hands the lock on.
    void aWriterWaitsForALiveCopyAndTakesAKilledOnesLock() {
        QProcess dono;
        dono.setProgram(QStringLiteral(STORE_WRITER));
        dono.setArguments({QStringLiteral("hold")});
        dono.start();
        QVERIFY(dono.waitForStarted());
        QByteArray dito;
        while (!dito.contains("holding")) {
            QVERIFY2(dono.waitForReadyRead(60000), dono.readAllStandardError().constData());
            dito += dono.readAllStandardOutput();
        }

        std::atomic<bool> aEsperar{false}, aberta{false};
        std::thread escritor([&] {
            mv::RegistryStore store(mv::KeyValueStore::Access::Write,
                                    [&](bool espera) { aEsperar = espera || aEsperar; });
            aberta = store.OpenKey(Chave, true);
        });
        // The writer says it waits, since the lock is held.
        for (int i = 0; i < 1000 && !aEsperar; ++i)
            QThread::msleep(10);
        const bool esperou = aEsperar;
        dono.kill();
        dono.waitForFinished();
        escritor.join();
        QVERIFY(esperou);
        QVERIFY(aberta);
    }

    // Every write adds two answers and one right answer. A copy killed between
    // the writes of the two values leaves the answers written and the right
    // answers not: answers - 2 x right grows by 0 or by 2 with each kill, and
    // neither total ever falls back.
    void aCopyKilledWhileWritingLeavesOldNewOrTheAnswersAhead() {
        QRandomGenerator acaso(20261213);
        std::int32_t respostasAntes = 0, certasAntes = 0;
        int entreAsDuas = 0;
        for (int vez = 0; vez < 40; ++vez) {
            QProcess p;
            iniciar(p, 1000000, 2, 1);
            comecar(p);
            QByteArray dito;
            while (!dito.contains("written")) {
                QVERIFY2(p.waitForReadyRead(60000), p.readAllStandardError().constData());
                dito += p.readAll();
            }
            QThread::usleep(acaso.bounded(5000));
            p.kill();
            QVERIFY(p.waitForFinished(30000));

            const auto respostas = chave_.valor(QStringLiteral("TotalRespostas"));
            const auto certas = chave_.valor(QStringLiteral("TotalRespostasCertas"));
            QVERIFY(respostas && certas);
            const int r = respostas->toInt(), c = certas->toInt();
            QVERIFY(r >= respostasAntes);
            QVERIFY(c >= certasAntes);
            const int adiantadas = (r - 2 * c) - (respostasAntes - 2 * certasAntes);
            QVERIFY2(
                adiantadas == 0 || adiantadas == 2,
                qPrintable(QStringLiteral("kill %1: %2 answers, %3 right").arg(vez).arg(r).arg(c)));
            entreAsDuas += adiantadas == 2;
            respostasAntes = r, certasAntes = c;
        }
        qInfo("%d of 40 kills fell between the writes of the two values", entreAsDuas);
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registry_store.moc"
