// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store under real processes on one real file: copies writing at
// once, a copy that holds the writers' lock, and copies killed while they
// write or read.

#include "error.h"
#include "store_file.h"
#include "store_fixture.h"
#include "user_store.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <vector>

using mv::test::StoreFixture;

class TstStoreProcesses : public QObject {
    Q_OBJECT

    StoreFixture *config_ = nullptr;

    // Starts store_writer in one of its other modes and waits for its first line.
    static void launchMode(QProcess &p, const QStringList &arguments, const QByteArray &first) {
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(arguments);
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QCOMPARE(row(p), first);
    }

    // A copy that holds the writers' lock, and one that waits for it to
    // store 3 answers, 1 of them right.
    static void holdAndWait(QProcess &holder, QProcess &writer) {
        launchMode(holder, {QStringLiteral("hold")}, "holding");
        launchMode(writer, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")},
                   "start: ok");
        QCOMPARE(row(writer), QByteArray("waiting"));
    }

    static QByteArray row(QProcess &p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(60000))
                return "(nothing said) " + p.readAllStandardError();
        }
        return p.readLine().trimmed();
    }

private Q_SLOTS:
    void initTestCase() { config_ = new StoreFixture; }
    void cleanupTestCase() { delete config_; }
    void init() { config_->removeAll(); }

    // A copy that holds the lock and never lets go costs a bounded wait and a
    // failed write, with the run's counts kept; once it is gone, killed, its
    // lock is gone with it.
    void aCopyThatNeverLetsGoIsWaitedForBoundedly() {
        const QByteArray stored = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        config_->write(stored);
        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        store.CriarChave();
        store.LerTotais(r, c);
        QList<bool> notices;
        store.setWaitNotice([&](bool waiting) { notices << waiting; });

        QProcess other;
        launchMode(other, {QStringLiteral("hold")}, "holding");
        r += 3, c += 1;
        QElapsedTimer clock;
        clock.start();
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("held the lock of .* for more than")));
        try {
            store.GravarTotais(r, c);
            QFAIL("a write went through another copy's lock");
        } catch (const mv::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        // It gave up at the bound: a copy that is slow to write gets fifteen
        // seconds, not fewer, and this one is not kept much longer, however
        // busy the machine. The figure is the program's promise, written out
        // here so that a shorter bound in the store cannot pass.
        constexpr std::chrono::seconds promisedWait{15};
        const auto waited = std::chrono::milliseconds(clock.elapsed());
        QVERIFY2(waited >= promisedWait, qPrintable(QString::number(waited.count())));
        QVERIFY2(waited < promisedWait + std::chrono::seconds(60),
                 qPrintable(QString::number(waited.count())));
        QCOMPARE(notices, (QList<bool>{true, false}));
        QCOMPARE(config_->contents(), stored);
        QCOMPARE(r, 13);

        ::kill(static_cast<pid_t>(other.processId()), SIGKILL);
        QVERIFY(other.waitForFinished(10000));
        notices.clear();
        store.GravarTotais(r, c);
        QCOMPARE(notices, QList<bool>()); // nothing to wait for
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
    }

    // A writer that waited writes only under the lock of the store its path
    // leads to when it gets the lock: the folder swapped meanwhile, for a new
    // one or for a link, with another copy holding the new folder's lock, it
    // waits for that copy too, and writes the new folder's file.
    void aWriterThatWaitedWritesWhereThePathLeadsThen_data() {
        QTest::addColumn<bool>("byLink");
        QTest::newRow("a new folder in the old one's place") << false;
        QTest::newRow("a link to another folder in its place") << true;
    }

    void aWriterThatWaitedWritesWhereThePathLeadsThen() {
        QFETCH(bool, byLink);
        const QByteArray old = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        config_->write(old);
        QProcess first, writer;
        holdAndWait(first, writer);

        const QString aside = config_->morvikFolder() + QStringLiteral(".velha");
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(config_->morvikFolder());
            QDir(aside).removeRecursively();
        });
        QVERIFY(QDir().rename(config_->morvikFolder(), aside));
        QTemporaryDir other;
        if (byLink)
            QVERIFY(QFile::link(other.path(), config_->morvikFolder()));
        config_->write("[General]\nTotalRespostas=100\nTotalRespostasCertas=50\n");
        QProcess second;
        launchMode(second, {QStringLiteral("hold")}, "holding");

        first.write("done\n");
        QVERIFY(first.waitForFinished(60000));
        // The old folder's lock is free now, but the path leads to the new one.
        QCOMPARE(row(writer), QByteArray("waiting"));
        second.write("done\n");
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(row(writer), QByteArray("write: ok"));
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("103"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("51"));
        QFile left(aside + QStringLiteral("/Morvik Vexilaris2.conf"));
        QVERIFY(left.open(QIODevice::ReadOnly));
        QCOMPARE(left.readAll(), old);
    }

    // A writer that has to wait sleeps in the system's queue of the lock,
    // which hands it the lock as soon as it is let go, rather than trying
    // again now and then and missing the moments it is free.
    void aWaitingWriterSleepsInTheSystemsQueue() {
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        QProcess holder, writer;
        holdAndWait(holder, writer);
        // What the writer's thread is blocked in: the call's number and its
        // arguments, flock(fd, LOCK_EX) once it is in the queue.
        const QString calls = QStringLiteral("/proc/%1/syscall").arg(writer.processId());
        QByteArray blockedIn;
        while (writer.state() == QProcess::Running && !writer.canReadLine()) {
            QFile f(calls);
            blockedIn = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
            const QList<QByteArray> words = blockedIn.split(' ');
            if (words.size() > 2 && words[0].toLong() == SYS_flock &&
                words[2].toLong(nullptr, 16) == LOCK_EX)
                break;
            writer.waitForReadyRead(0);
        }
        QVERIFY2(!writer.canReadLine() && writer.state() == QProcess::Running,
                 "the writer gave up without waiting in flock(LOCK_EX): " + blockedIn);
        holder.write("done\n");
        QVERIFY(holder.waitForBytesWritten(60000));
        QCOMPARE(row(writer), QByteArray("write: ok"));
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
    }

    // Writers wait in the system's queue: a copy that writes once gets its
    // turn among seven that write back to back, and each of eight copies
    // writing many times stores every write.
    void copiesWritingBackToBackStarveNoWriter() {
        config_->write("[General]\nTotalRespostas=0\nTotalRespostasCertas=0\n");
        constexpr int copies = 8, writes = 300;
        std::vector<std::unique_ptr<QProcess>> busy;
        for (int i = 0; i < copies; ++i) {
            busy.push_back(std::make_unique<QProcess>());
            launchMode(*busy.back(),
                       {QString::number(writes), QStringLiteral("1"), QStringLiteral("1")},
                       "ready");
        }
        for (auto &p : busy)
            p->write("go\n");
        for (int i = 0; i < copies - 1; ++i)
            QCOMPARE(row(*busy[i]), QByteArray("written")); // all of them busy
        QProcess once;
        launchMode(once, {QStringLiteral("once"), QStringLiteral("1000"), QStringLiteral("0")},
                   "start: ok");
        QByteArray said = row(once);
        if (said == "waiting")
            said = row(once);
        QCOMPARE(said, QByteArray("write: ok"));
        for (auto &p : busy) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")),
                 QString::number(copies * writes + 1000));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")),
                 QString::number(copies * writes));
    }

    // Copies that save together while the lock file is missing, or in a
    // state no writer leaves, each make or take over one; no lock file is
    // ever removed by a writer that does not hold it, so no two write at
    // once and every answer is stored.
    void copiesMakingTheLockTogetherKeepEveryAnswer_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("open to all") << QStringLiteral("0644");
        QTest::newRow("another user's") << QStringLiteral("other");
    }

    void copiesMakingTheLockTogetherKeepEveryAnswer() {
        QFETCH(QString, lock);
        if (lock == QLatin1String("other") && ::geteuid() != 0)
            QSKIP("only root can leave a file of another user");
        config_->write("[General]\nTotalRespostas=0\nTotalRespostasCertas=0\n");
        const QByteArray lockFile = QFile::encodeName(config_->filePath()) + ".lock";
        constexpr int copies = 12, rounds = 10;
        for (int round = 0; round < rounds; ++round) {
            ::unlink(lockFile.constData());
            if (lock != QLatin1String("missing")) {
                const int fd = ::open(lockFile.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                QVERIFY(fd >= 0);
                ::fchmod(fd, 0644);
                if (lock == QLatin1String("other"))
                    QCOMPARE(::fchown(fd, 65534, 65534), 0);
                ::close(fd);
            }
            std::vector<std::unique_ptr<QProcess>> together;
            for (int i = 0; i < copies; ++i) {
                together.push_back(std::make_unique<QProcess>());
                launchMode(*together.back(),
                           {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
                           "ready");
            }
            for (auto &p : together)
                p->write("go\n");
            for (auto &p : together) {
                QCOMPARE(row(*p), QByteArray("written"));
                QVERIFY(p->waitForFinished(60000));
                QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            }
            QCOMPARE(config_->value(QStringLiteral("TotalRespostas")),
                     QString::number(copies * (round + 1)));
        }
        struct stat st {};
        QCOMPARE(::lstat(lockFile.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
    }

    // A lock file that a copy holds is never removed by another that does
    // not, whatever state it is found in: the other waits its turn, and then
    // replaces it.
    void aHeldLockFileInAnUntrustedStateIsWaitedFor_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("open to all") << QStringLiteral("0644");
        QTest::newRow("another user's") << QStringLiteral("other");
        QTest::newRow("a second name") << QStringLiteral("linked");
    }

    void aHeldLockFileInAnUntrustedStateIsWaitedFor() {
        QFETCH(QString, state);
        if (state == QLatin1String("other") && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QByteArray lockFile = QFile::encodeName(config_->filePath()) + ".lock";
        QProcess holder, writer;
        launchMode(holder, {QStringLiteral("hold")}, "holding");
        if (state == QLatin1String("0644"))
            QCOMPARE(::chmod(lockFile.constData(), 0644), 0);
        else if (state == QLatin1String("other"))
            QCOMPARE(::chown(lockFile.constData(), 65534, 65534), 0);
        else
            QCOMPARE(::link(lockFile.constData(),
                            QFile::encodeName(config_->tempFolder() + QStringLiteral("/outro"))
                                .constData()),
                     0);
        launchMode(writer, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")},
                   "start: ok");
        QCOMPARE(row(writer), QByteArray("waiting"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("10"));
        holder.write("done\n");
        QVERIFY(holder.waitForBytesWritten(60000));
        QCOMPARE(row(writer), QByteArray("write: ok"));
        QVERIFY(writer.waitForFinished(60000));
        QVERIFY(holder.waitForFinished(60000));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        struct stat st {};
        QCOMPARE(::lstat(lockFile.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_nlink, nlink_t(1));
        QFile::remove(config_->tempFolder() + QStringLiteral("/outro"));
    }

    // A store far larger than any the program writes, empty but for its
    // first bytes, is refused without being read into memory.
    void aHugeSparseStoreIsRefusedWithoutBeingRead() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more memory than the limit allows");
#endif
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const qint64 huge = qint64(2) << 30;
        QVERIFY(QFile::resize(config_->filePath(), huge));
        QProcess p;
        launchMode(p,
                   {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1"),
                    QStringLiteral("0"), QString::number(qint64(768) << 20)},
                   "start: Failed to get data for 'TotalRespostas'");
        QCOMPARE(row(p), QByteArray("write: Failed to set data for 'TotalRespostas'"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QFileInfo(config_->filePath()).size(), huge);
    }

    // Reading keeps no copy of the store anywhere: a reader killed at any
    // instant leaves the temporary folder and the store's folder as they were.
    void aReaderKilledAtAnyInstantLeavesNothingBehind() {
        const QByteArray stored = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n"
                                  "[Outra]\ngrande=" +
                                  QByteArray(mv::StoreFile::MaxBytes - 100, 'x') + '\n';
        config_->write(stored);
        QRandomGenerator randomly(20260101);
        for (int turn = 0; turn < 20; ++turn) {
            QProcess p;
            launchMode(p, {QStringLiteral("read")}, "ready");
            QThread::usleep(randomly.bounded(200000));
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(QDir(config_->tempFolder())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            QCOMPARE(QDir(config_->morvikFolder()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Morvik Vexilaris2.conf")});
        }
        QVERIFY(config_->contents() == stored);
    }

    // A write that runs out of room, as on a full disk or past a limit on
    // file size, fails with the program's message and leaves the stored file
    // whole.
    void aWriteThatRunsOutOfRoomLeavesTheFileIntact() {
        const QByteArray stored = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n"
                                  "[Outra]\ngrande=" +
                                  QByteArray(64 << 10, 'x') + '\n';
        config_->write(stored);
        QProcess p;
        launchMode(p,
                   {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1"),
                    QStringLiteral("4096")},
                   "start: ok");
        QCOMPARE(row(p), QByteArray("write: Failed to set data for 'TotalRespostas'"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit); // not ended by SIGXFSZ
        QVERIFY(config_->contents() == stored);
        QCOMPARE(QDir(config_->morvikFolder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Morvik Vexilaris2.conf"),
                              QStringLiteral("Morvik Vexilaris2.conf.lock")}));
    }
};

QTEST_GUILESS_MAIN(TstStoreProcesses)
#include "tst_store_processes.moc"
