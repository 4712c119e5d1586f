// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store on Windows: the registry key under HKEY_CURRENT_USER, read
// and written through the registry's own types, checked with reg.exe, and its
// lock. The rules every store keeps run here too, in tst_store_rules.

#include "child_process.h"
#include "error.h"
#include "registry_fixture.h"
#include "registry_store.h"

#include "user_store.h"
#include <sddl.h>

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <optional>
#include <thread>

using mv::test::HangBoundMs;
using mv::test::runStartUp;
using mv::test::startChild;
using mv::test::StoreFixture;
using mv::test::UserStore;

namespace {

// The key's values as reg.exe lists them: "NAME TYPE DATA" lines.
QStringList regQuery() {
    QProcess reg;
    reg.setProgram(QStringLiteral("reg"));
    reg.setArguments(
        {QStringLiteral("query"), QStringLiteral("HKCU\\Software\\Morvik\\Morvik Vexilaris2")});
    if (!startChild(reg))
        return {QStringLiteral("reg did not start: ") + reg.errorString()};
    if (!reg.waitForFinished(HangBoundMs))
        return {QStringLiteral("reg query did not finish")};
    QStringList values;
    static const QRegularExpression row(QStringLiteral("^\\s+(\\S+)\\s+(REG_\\w+)\\s+(.*?)\\s*$"));
    const QStringList rows = QString::fromLocal8Bit(reg.readAllStandardOutput()).split(u'\n');
    for (const QString &l : rows) {
        const auto m = row.match(l);
        if (m.hasMatch())
            values << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
    }
    return values;
}

QByteArray bytes(std::initializer_list<unsigned char> list) {
    return QByteArray(reinterpret_cast<const char *>(std::data(list)), qsizetype(list.size()));
}

// The user's security identifier, S-1-5-21-..., as the system gives it.
QString userSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    const bool got = GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    wchar_t *text = nullptr;
    if (!got ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text))
        return QString();
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

} // namespace

class TstRegistryStore : public QObject {
    Q_OBJECT

    StoreFixture key_;

private Q_SLOTS:
    void init() { key_.removeAll(); }

    void firstRunCreatesTwoDwordsOfZero() {
        UserStore store;
        std::int32_t r = 5, c = 5;
        QCOMPARE(runStartUp(store, r, c), QString());
        QCOMPARE(r, 0);
        QCOMPARE(c, 0);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x0"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x0")}));
    }

    // TotalRespostas is a REG_DWORD of 10; TotalRespostasCertas as given.
    void readsFollowTheRegistryTypes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("rightCount");

        const auto dword = StoreFixture::dword;
        const auto text = StoreFixture::rawText;
        QTest::newRow("REG_DWORD") << int(REG_DWORD) << dword(77) << QString() << 77;
        QTest::newRow("0xFFFFFFFF reads as -1")
            << int(REG_DWORD) << dword(0xFFFFFFFFu) << QString() << -1;
        QTest::newRow("0x80000000 reads as the lowest")
            << int(REG_DWORD) << dword(0x80000000u) << QString() << int(-2147483647 - 1);
        QTest::newRow("REG_DWORD of two bytes")
            << int(REG_DWORD) << bytes({7, 1}) << QString() << 263;
        const QString wrongType = QStringLiteral("Invalid data type for 'TotalRespostasCertas'");
        const QString noData = QStringLiteral("Failed to get data for 'TotalRespostasCertas'");
        QTest::newRow("REG_SZ of one character: four bytes")
            << int(REG_SZ) << text(QStringLiteral("7")) << wrongType << 0;
        QTest::newRow("empty REG_SZ") << int(REG_SZ) << text(QString()) << wrongType << 0;
        QTest::newRow("REG_SZ of digits: more than four bytes")
            << int(REG_SZ) << text(QStringLiteral("12")) << noData << 0;
        QTest::newRow("REG_BINARY of four bytes") << int(REG_BINARY) << dword(3) << wrongType << 0;
        QTest::newRow("REG_BINARY of eight bytes")
            << int(REG_BINARY) << dword(3) + dword(0) << noData << 0;
        QTest::newRow("REG_QWORD") << int(REG_QWORD) << dword(3) + dword(0) << noData << 0;
        QTest::newRow("REG_DWORD_BIG_ENDIAN")
            << int(REG_DWORD_BIG_ENDIAN) << bytes({0, 0, 0, 3}) << wrongType << 0;
        QTest::newRow("REG_EXPAND_SZ of one character")
            << int(REG_EXPAND_SZ) << text(QStringLiteral("%")) << wrongType << 0;
        QTest::newRow("REG_NONE, no data") << int(REG_NONE) << QByteArray() << wrongType << 0;
    }

    void readsFollowTheRegistryTypes() {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QFETCH(int, rightCount);
        key_.commit(QStringLiteral("TotalRespostas"), REG_DWORD, StoreFixture::dword(10));
        key_.commit(QStringLiteral("TotalRespostasCertas"), DWORD(type), data);

        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), error);
        QCOMPARE(r, 10);
        QCOMPARE(c, rightCount);
        // Start-up never repairs the key.
        const auto v = key_.values();
        QCOMPARE(v.size(), size_t(2));
        QCOMPARE(int(v[1].type), type);
        QCOMPARE(v[1].data, data);
    }

    // Whatever a value held, the write at the end leaves a REG_DWORD: what is
    // stored now plus this run's count, or the run's whole total when what is
    // stored cannot be read.
    void theWriteLeavesDwords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("storedAnswers");

        QTest::newRow("a REG_DWORD grows by the run's count")
            << "TotalRespostas" << int(REG_DWORD) << StoreFixture::dword(40)
            << "TotalRespostas REG_DWORD 0x2b";
        QTest::newRow("a long REG_SZ is replaced")
            << "TotalRespostas" << int(REG_SZ) << StoreFixture::rawText("abc")
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("a REG_QWORD is replaced")
            << "TotalRespostas" << int(REG_QWORD) << QByteArray(8, '\1')
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("the value in other case is updated in place")
            << "totalRESPOSTAS" << int(REG_DWORD) << StoreFixture::dword(5)
            << "totalRESPOSTAS REG_DWORD 0x8";
    }

    void theWriteLeavesDwords() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, storedAnswers);
        key_.commit(name, DWORD(type), data);
        key_.commit(QStringLiteral("TotalRespostasCertas"), REG_DWORD, StoreFixture::dword(1));

        UserStore store;
        std::int32_t r = 0, c = 0;
        runStartUp(store, r, c);
        r += 3, c += 2;
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{storedAnswers,
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x3")}));
    }

    void aKeyThatCannotBeWrittenFailsAndLaterWritesOnce() {
        key_.block();
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to set data for 'TotalRespostas'"));
        r += 2, c += 1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                store.GravarTotais(r, c);
                QFAIL("a write below a volatile key succeeded");
            } catch (const mv::Error &e) {
                QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
            }
            QCOMPARE(r, 2); // the run's counts stay in memory
        }
        key_.removeAll();
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x2"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x1")}));
    }

    // Every session of the user meets one lock: the user's mutex in the
    // global namespace. A writer waits while it is held there, and goes on
    // once it is let go.
    void theLockIsTheUsersAcrossSessions() {
        key_.write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QString name = QStringLiteral("Global\\Morvik Vexilaris2 totals ") + userSid();
        HANDLE held = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
        QVERIFY(held);
        QCOMPARE(WaitForSingleObject(held, 0), DWORD(WAIT_OBJECT_0));

        std::atomic<bool> waiting{false}, finished{false};
        std::optional<QString> error;
        std::thread writer([&] {
            UserStore store;
            store.setWaitNotice([&](bool wait) { waiting = wait || waiting; });
            std::int32_t r = 10, c = 4;
            store.LerTotais(r, c);
            r += 3, c += 1;
            try {
                store.GravarTotais(r, c);
            } catch (const mv::Error &e) {
                error = e.message();
            }
            finished = true;
        });
        QElapsedTimer hang;
        hang.start();
        while (!waiting && !finished && hang.elapsed() < HangBoundMs)
            QThread::msleep(10);
        const bool waited = waiting && !finished;
        ReleaseMutex(held);
        CloseHandle(held);
        writer.join();
        QVERIFY(waited);
        QCOMPARE(error, std::nullopt);
        QCOMPARE(key_.value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
    }

    // The registry writes the two totals one after the other: when the
    // second write fails, the first value gets back what it held, so the
    // store never holds the new answers beside the old right answers.
    void aFailedSecondWritePutsTheFirstBack_data() {
        QTest::addColumn<bool>("answersStored");
        QTest::newRow("a stored answer total") << true;
        QTest::newRow("no answer total") << false;
    }

    void aFailedSecondWritePutsTheFirstBack() {
        QFETCH(bool, answersStored);
        // Values whose second write fails, as on a key that fills up.
        struct Values {
            QMap<QString, std::int32_t> held;
            std::optional<std::int32_t> saved(const QString &name) const {
                return held.contains(name) ? std::optional(held.value(name)) : std::nullopt;
            }
            bool write(const QString &name, std::int32_t value) {
                if (name == QLatin1String("TotalRespostasCertas"))
                    return false;
                held.insert(name, value);
                return true;
            }
            void putBack(const QString &name, const std::optional<std::int32_t> &value) {
                if (value)
                    held.insert(name, *value);
                else
                    held.remove(name);
            }
        } values;
        if (answersStored)
            values.held.insert(QStringLiteral("TotalRespostas"), 10);
        const auto before = values.held;
        QVERIFY(!mv::RegistryStore::writeBoth(values, {13, 5}));
        QCOMPARE(values.held, before);
    }
};

QTEST_GUILESS_MAIN(TstRegistryStore)
#include "tst_registry_store.moc"
