// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The store as a user meets it after a run as root, or with files they may
// not write: a store that cannot be read whole or may not be written is never
// replaced, and nothing a killed root writer left behind blocks the user.

#include "error.h"
#include "other_user.h"
#include "user_store.h"

#include <QProcess>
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

int setfacl(const QString &entry, const QString &path) {
    return QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), entry, path});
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
    // runs it, and by whatever path it reached the file. Otherwise both write at once and one loses
    // the other's counts.
    void everyWriterOfTheFileWaitsForTheHolder_data() {
        QTest::addColumn<bool>("holderIsRoot");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the same user, the same path") << false << QString();
        QTest::newRow("root holds") << true << QString();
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

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QTemporaryDir other;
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

    // The writers' lock is no one's but the store's owner: another user who
    // opens and locks whatever they can of the store's folder holds up no
    // write of the owner's.
    void aStrangerCannotHoldUpTheOwnersWrites() {
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can run a second user");
        user_->write(Stored);
        // As an earlier version made them: open to everyone to read.
        ::chmod(QFile::encodeName(user_->configFolder()).constData(), 0755);
        OtherUser::deal(user_->morvikFolder(), 0755);
        OtherUser::deal(user_->filePath(), 0644);
        QProcess first;
        user_->launch(first, {QStringLiteral("once"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(first), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(first), QStringLiteral("write: ok"));
        QVERIFY(first.waitForFinished(60000));

        QStringList everything{user_->morvikFolder()};
        const QStringList names =
            QDir(user_->morvikFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : names)
            everything << QDir(user_->morvikFolder()).filePath(name);
        QProcess stranger;
        user_->launchAs(stranger, OtherUser::Id - 1,
                        QStringList{QStringLiteral("block")} + everything);
        const QString holding = OtherUser::row(stranger);
        QVERIFY2(holding.contains(user_->morvikFolder() + u' '), qPrintable(holding));

        QProcess owner;
        user_->launch(owner, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(owner), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(owner), QStringLiteral("write: ok")); // not "waiting"
        QVERIFY(owner.waitForFinished(60000));
        stranger.write("done\n");
        QVERIFY(stranger.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 14);
        QCOMPARE(total(user_->contents(), "TotalRespostasCertas"), 6);
    }

    // A folder of the user's that they may write but not list: the file can
    // be replaced there, so it is.
    void aFolderTheUserMayWriteButNotListIsWritten_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("0300") << 0300;
        QTest::newRow("0333") << 0333;
    }

    void aFolderTheUserMayWriteButNotListIsWritten() {
        QFETCH(int, mode);
        if (!OtherUser::runningAsRoot())
            QSKIP("root runs the test as another user");
        user_->write(Stored);
        QProcess first;
        user_->launch(first, {QStringLiteral("once"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(first), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(first), QStringLiteral("write: ok"));
        QVERIFY(first.waitForFinished(60000));
        OtherUser::deal(user_->morvikFolder(), static_cast<mode_t>(mode));

        QProcess p;
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(state(user_->morvikFolder()).mode, mode_t(mode));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 14);
        QCOMPARE(total(user_->contents(), "TotalRespostasCertas"), 6);
    }

    // A store another user may reach, through an access list or the group,
    // stays its owner's: that user's write fails and changes nothing, and the
    // owner still reads and writes it.
    void anotherUsersWriteNeverTakesTheFileOver_data() {
        QTest::addColumn<QString>("sharedBy");
        QTest::newRow("an access list") << QStringLiteral("acl");
        QTest::newRow("the group") << QStringLiteral("group");
    }

    void anotherUsersWriteNeverTakesTheFileOver() {
        QFETCH(QString, sharedBy);
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can run a second user");
        const uid_t second = OtherUser::Id - 1;
        user_->write(Stored);
        const QString folder = user_->morvikFolder();
        const QString file = user_->filePath();
        if (sharedBy == QLatin1String("acl")) {
            QCOMPARE(setfacl(QStringLiteral("u:%1:rwx").arg(second), folder), 0);
            QCOMPARE(setfacl(QStringLiteral("u:%1:rw").arg(second), file), 0);
        } else {
            OtherUser::deal(folder, 0770);
            OtherUser::deal(file, 0660);
        }
        // The second user's configuration is the owner's.
        ::chmod(QFile::encodeName(user_->configFolder()).constData(), 0755);
        const FileState before = state(file);

        QProcess p;
        // In the owner's group, which the group row shares the file with.
        user_->launchAs(p, second,
                        {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")},
                        OtherUser::Id);
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(p),
                 QStringLiteral("write: Failed to set data for 'TotalRespostas'"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(user_->contents(), Stored);
        QCOMPARE(state(file).owner, before.owner);
        QCOMPARE(state(file).mode, before.mode);

        QProcess owner;
        user_->launch(owner, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(owner), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(owner), QStringLiteral("write: ok"));
        QVERIFY(owner.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 13);
    }

    // Run as root with the user's configuration, as sudo may keep it, the
    // program follows the user's link only into a folder of the user's: a
    // link to a file of root's is refused, reading and writing.
    void rootFollowsAUsersLinkOnlyIntoTheirOwnFolder_data() {
        QTest::addColumn<bool>("targetIsRoots");
        QTest::newRow("to a private file of root's") << true;
        QTest::newRow("to a file of the user's elsewhere") << false;
    }

    void rootFollowsAUsersLinkOnlyIntoTheirOwnFolder() {
        QFETCH(bool, targetIsRoots);
        if (!OtherUser::runningAsRoot())
            QSKIP("the test is root");
        QTemporaryDir elsewhere; // root's, 0700
        const QString target = elsewhere.filePath(QStringLiteral("segredo.conf"));
        const QByteArray secret = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(secret);
        }
        ::chmod(QFile::encodeName(target).constData(), 0600);
        if (!targetIsRoots) {
            OtherUser::deal(elsewhere.path(), 0700);
            OtherUser::deal(target, 0600);
        }
        QDir().mkpath(user_->morvikFolder());
        OtherUser::deal(user_->morvikFolder(), 0700);
        const QByteArray link = QFile::encodeName(user_->filePath());
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), link.constData()), 0);
        QCOMPARE(::lchown(link.constData(), OtherUser::Id, OtherUser::Id), 0);

        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        if (targetIsRoots)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("which root does not follow")));
        QString error = mv::test::runStartUp(store, r, c);
        r += 3, c += 1;
        try {
            if (targetIsRoots)
                QTest::ignoreMessage(
                    QtWarningMsg, QRegularExpression(QStringLiteral("which root does not follow")));
            store.GravarTotais(r, c);
        } catch (const mv::Error &e) {
            error += u'|' + e.message();
        }
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        if (targetIsRoots) {
            QCOMPARE(error, QStringLiteral("Failed to set data for 'TotalRespostas'|"
                                           "Failed to set data for 'TotalRespostas'"));
            QCOMPARE(f.readAll(), secret);
            QCOMPARE(state(target).owner, uid_t(0));
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(total(f.readAll(), "TotalRespostas"), 13);
            QCOMPARE(state(target).owner, OtherUser::Id);
        }
        QVERIFY(QFileInfo(user_->filePath()).isSymLink());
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
