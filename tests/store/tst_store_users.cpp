// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The store as a user meets it after a run as root, or with files they may
// not write: a store that cannot be read whole or may not be written is never
// replaced, and nothing a killed root writer left behind blocks the user.

#include "error.h"
#include "other_user.h"
#include "user_store.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using mv::test::OtherUser;

namespace {

const QByteArray Stored =
    "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n\n[Outra]\nchave=valor\n";

// A total as the file's text holds it; -1 when missing.
int total(const QByteArray &contents, const char *name) {
    const QRegularExpression row(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                 QRegularExpression::MultilineOption);
    const auto found = row.match(QString::fromUtf8(contents));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

struct FileState {
    mode_t mode;
    uid_t owner;
};

FileState state(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid};
}

} // namespace

class TstStoreUsers : public QObject {
    Q_OBJECT

    OtherUser *user_ = nullptr;

private Q_SLOTS:
    void initTestCase() { user_ = new OtherUser; }
    void cleanupTestCase() { delete user_; }
    void init() { QDir(user_->morvikFolder()).removeRecursively(); }

    // The run's counts stay in memory, and land once when the file can be
    // written again.
    void storeTheUserMayNotWriteIsNeverReplaced_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byRoot");
        QTest::addColumn<QString>("startUp");

        QTest::newRow("no permissions at all")
            << 0000 << false << QStringLiteral("Failed to get data for 'TotalRespostas'");
        QTest::newRow("left private to root by a sudo run")
            << 0600 << true << QStringLiteral("Failed to get data for 'TotalRespostas'");
        QTest::newRow("read-only") << 0444 << false << QStringLiteral("ok");
    }

    void storeTheUserMayNotWriteIsNeverReplaced() {
        QFETCH(int, mode);
        QFETCH(bool, byRoot);
        QFETCH(QString, startUp);
        if (byRoot && !OtherUser::runningAsRoot())
            QSKIP("only root can leave a file of another user");
        user_->write(Stored);
        const QString f = user_->filePath();
        if (byRoot)
            ::chown(QFile::encodeName(f).constData(), 0, 0);
        ::chmod(QFile::encodeName(f).constData(), static_cast<mode_t>(mode));
        const FileState before = state(f);

        QProcess p;
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ") + startUp);
        QCOMPARE(OtherUser::row(p),
                 QStringLiteral("write: Failed to set data for 'TotalRespostas'"));
        QCOMPARE(user_->contents(), Stored);
        QCOMPARE(state(f).mode, before.mode);
        QCOMPARE(state(f).owner, before.owner);

        OtherUser::deal(f, 0600);
        p.write("again\n");
        QCOMPARE(OtherUser::row(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        const QByteArray after = user_->contents();
        QCOMPARE(total(after, "TotalRespostas"), 13);
        QCOMPARE(total(after, "TotalRespostasCertas"), 5);
        QVERIFY(after.contains("[Outra]\nchave=valor\n"));
    }

    // A root writer killed while it held the lock leaves files the user may
    // not write, or cannot even open; the user's next write goes through.
    void leftoversOfAKilledRootWriterNeverBlockTheUser_data() {
        QTest::addColumn<QString>("rest");
        QTest::newRow("read-only file of root") << QStringLiteral("0444");
        QTest::newRow("private file of root") << QStringLiteral("0000");
        QTest::newRow("folder of root in its place") << QStringLiteral("folder");
    }

    void leftoversOfAKilledRootWriterNeverBlockTheUser() {
        QFETCH(QString, rest);
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can leave files of another user");
        user_->write(Stored);
        ::chmod(QFile::encodeName(user_->filePath()).constData(), 0644);

        QProcess root;
        user_->launch(root, {QStringLiteral("hold")}, true);
        QCOMPARE(OtherUser::row(root), QStringLiteral("holding"));
        ::kill(static_cast<pid_t>(root.processId()), SIGKILL);
        QVERIFY(root.waitForFinished(10000));

        QDir folder(user_->morvikFolder());
        const QStringList leftovers =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : leftovers) {
            const QString path = folder.filePath(name);
            if (path == user_->filePath())
                continue;
            if (rest == QLatin1String("folder")) {
                QFile::remove(path);
                QVERIFY(folder.mkdir(name));
                ::chmod(QFile::encodeName(path).constData(), 0755);
            } else {
                ::chown(QFile::encodeName(path).constData(), 0, 0);
                ::chmod(QFile::encodeName(path).constData(),
                        static_cast<mode_t>(rest.toInt(nullptr, 8)));
            }
        }

        QProcess p;
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 13);
        QCOMPARE(total(user_->contents(), "TotalRespostasCertas"), 5);
    }

    // Every writer of one file waits for the one that holds its lock: whoever
    // runs it, whatever lock files lie about, and by whatever path it reached
    // the file. Otherwise both write at once and one loses the other's counts.
    void everyWriterOfTheFileWaitsForTheHolder_data() {
        QTest::addColumn<bool>("holderIsRoot");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the same user, the same path") << false << QString();
        QTest::newRow("root holds, lock files left private to root")
            << true << QStringLiteral("lock files private");
        QTest::newRow("lock files deleted while held")
            << false << QStringLiteral("lock files gone");
        QTest::newRow("another config folder linked to the file")
            << false << QStringLiteral("linked folder");
    }

    void everyWriterOfTheFileWaitsForTheHolder() {
        QFETCH(bool, holderIsRoot);
        QFETCH(QString, meanwhile);
        if (holderIsRoot && !OtherUser::runningAsRoot())
            QSKIP("only root can hold the lock as another user");
        user_->write(Stored);
        QProcess holder;
        user_->launch(holder, {QStringLiteral("hold")}, holderIsRoot);
        QCOMPARE(OtherUser::row(holder), QStringLiteral("holding"));

        QDir folder(user_->morvikFolder());
        const QStringList lockFiles =
            folder.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QTemporaryDir other;
        for (const QString &name : lockFiles) {
            const QByteArray path = QFile::encodeName(folder.filePath(name));
            if (meanwhile == QLatin1String("lock files private")) {
                ::chown(path.constData(), 0, 0);
                ::chmod(path.constData(), 0600);
            } else if (meanwhile == QLatin1String("lock files gone")) {
                ::unlink(path.constData());
            }
        }
        if (meanwhile == QLatin1String("linked folder")) {
            // A second configuration folder whose store file links to the first.
            ::chmod(QFile::encodeName(other.path()).constData(), 0755);
            QVERIFY(QDir(other.path()).mkdir(QStringLiteral("Morvik")));
            OtherUser::deal(other.filePath(QStringLiteral("Morvik")), 0700);
            QVERIFY(QFile::link(user_->filePath(),
                                other.filePath(QStringLiteral("Morvik/Morvik Vexilaris2.conf"))));
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), other.path());
        }

        QProcess writer;
        writer.setProcessEnvironment(environment);
        user_->launch(writer, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(writer), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(writer), QStringLiteral("waiting"));
        holder.write("done\n");
        QVERIFY(holder.waitForBytesWritten(60000));
        QCOMPARE(OtherUser::row(writer), QStringLiteral("write: ok"));
        QVERIFY(writer.waitForFinished(60000));
        QVERIFY(holder.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 13);
        QCOMPARE(total(user_->contents(), "TotalRespostasCertas"), 5);
    }

    // A run as root writes the user's store without taking it from them.
    void rootWritingTheUsersStoreLeavesItTheirs() {
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can write another user's file");
        user_->write(Stored);
        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        store.CriarChave();
        store.LerTotais(r, c);
        r += 1;
        store.GravarTotais(r, c);
        QCOMPARE(state(user_->filePath()).owner, OtherUser::Id);
        QCOMPARE(state(user_->filePath()).mode, mode_t(0600));

        QProcess p;
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 14);
    }
};

QTEST_GUILESS_MAIN(TstStoreUsers)
#include "tst_store_users.moc"
