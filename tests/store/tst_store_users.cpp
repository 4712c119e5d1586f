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

// Gives a file or folder to a user and their group of the same number, with these bits.
void give(const QString &path, uid_t owner, mode_t mode) {
    ::chown(QFile::encodeName(path).constData(), owner, owner);
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// A file of these contents, given to `owner` with these bits.
bool plant(const QString &path, const QByteArray &contents, uid_t owner, mode_t mode) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contents) != contents.size())
        return false;
    f.close();
    give(path, owner, mode);
    return true;
}

QByteArray contentsOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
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
    void init() {
        if (QFileInfo(user_->morvikFolder()).isSymLink())
            QFile::remove(user_->morvikFolder());
        QDir(user_->morvikFolder()).removeRecursively();
    }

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

    // A root writer killed while it held the lock leaves files of the user's,
    // which block nothing. Lock files in a state the program never leaves
    // are taken over when the user can hold them, and otherwise refused with
    // a cause that names them, and are never removed by a writer that does
    // not hold them.
    void leftoversOfAKilledRootWriterNeverBlockTheUser_data() {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("cause"); // empty: the write goes through
        QTest::newRow("as the killed writer left them") << QString() << QString();
        QTest::newRow("read-only file of root") << QStringLiteral("0444") << QString();
        QTest::newRow("private file of root")
            << QStringLiteral("0000")
            << QStringLiteral("cannot open .*conf.lock: Permission denied");
        QTest::newRow("folder of root in its place")
            << QStringLiteral("folder") << QStringLiteral("conf.lock is a folder, not a file");
    }

    void leftoversOfAKilledRootWriterNeverBlockTheUser() {
        QFETCH(QString, rest);
        QFETCH(QString, cause);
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
        const QString lock = user_->filePath() + QStringLiteral(".lock");
        QCOMPARE(state(lock).owner, OtherUser::Id);
        QCOMPARE(state(lock).mode, mode_t(0600));
        if (rest == QLatin1String("folder")) {
            QVERIFY(QFile::remove(lock));
            QVERIFY(QDir().mkpath(lock + QStringLiteral("/inside")));
        } else if (!rest.isEmpty()) {
            ::chown(QFile::encodeName(lock).constData(), 0, 0);
            ::chmod(QFile::encodeName(lock).constData(),
                    static_cast<mode_t>(rest.toInt(nullptr, 8)));
        }

        QProcess p;
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p), QStringLiteral("start: ok"));
        if (!cause.isEmpty()) {
            QCOMPARE(OtherUser::row(p),
                     QStringLiteral("write: Failed to set data for 'TotalRespostas'"));
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(60000));
            const QString said = QString::fromLocal8Bit(p.readAllStandardError());
            QVERIFY2(said.contains(QRegularExpression(cause)), qPrintable(said));
            QCOMPARE(user_->contents(), Stored);
            QCOMPARE(state(lock).owner, uid_t(0));
            return;
        }
        QCOMPARE(OtherUser::row(p), QStringLiteral("write: ok"));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(total(user_->contents(), "TotalRespostas"), 13);
        QCOMPARE(total(user_->contents(), "TotalRespostasCertas"), 5);
        QCOMPARE(state(lock).owner, OtherUser::Id);
        QCOMPARE(state(lock).mode, mode_t(0600));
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
    void aStrangerCannotHoldUpTheOwnersWrites_data() {
        QTest::addColumn<bool>("openLock");
        QTest::newRow("no lock file yet") << false;
        QTest::newRow("a lock file open to everyone to read") << true;
    }

    void aStrangerCannotHoldUpTheOwnersWrites() {
        QFETCH(bool, openLock);
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can run a second user");
        user_->write(Stored);
        // As an earlier version made them: open to everyone to read.
        ::chmod(QFile::encodeName(user_->configFolder()).constData(), 0755);
        OtherUser::deal(user_->morvikFolder(), 0755);
        OtherUser::deal(user_->filePath(), 0644);
        const QString lock = user_->filePath() + QStringLiteral(".lock");
        if (openLock) {
            QVERIFY(plant(lock, QByteArray(), OtherUser::Id, 0644));
        }
        QProcess first;
        user_->launch(first, {QStringLiteral("once"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(first), QStringLiteral("start: ok"));
        QCOMPARE(OtherUser::row(first), QStringLiteral("write: ok"));
        QVERIFY(first.waitForFinished(60000));
        QCOMPARE(state(lock).mode, mode_t(0600));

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
    // stays its owner's: that user's start and write fail and change nothing,
    // and the owner still reads and writes it.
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
        // Not their store: refused from the start, not read as theirs.
        QCOMPARE(OtherUser::row(p),
                 QStringLiteral("start: Failed to set data for 'TotalRespostas'"));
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
    // program works as the user: a link of theirs, on the file or on its
    // folder, leads only where they could go and write themselves.
    void rootGoesOnlyWhereTheUserMay_data() {
        QTest::addColumn<QString>("linked");    // "file" or "folder"
        QTest::addColumn<uid_t>("targetOwner"); // of the folder linked into
        QTest::addColumn<bool>("followed");
        QTest::newRow("the file, to a private file of root's")
            << QStringLiteral("file") << uid_t(0) << false;
        QTest::newRow("the file, to a file of the user's elsewhere")
            << QStringLiteral("file") << OtherUser::Id << true;
        QTest::newRow("the folder, to another user's store folder")
            << QStringLiteral("folder") << uid_t(OtherUser::Id - 1) << false;
        QTest::newRow("the folder, to a folder only root may write")
            << QStringLiteral("folder") << uid_t(0) << false;
    }

    void rootGoesOnlyWhereTheUserMay() {
        QFETCH(QString, linked);
        QFETCH(uid_t, targetOwner);
        QFETCH(bool, followed);
        if (!OtherUser::runningAsRoot())
            QSKIP("the test is root");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("Morvik Vexilaris2.conf"));
        const QByteArray secret = "[General]\nTotalRespostas=100\nTotalRespostasCertas=4\n";
        QVERIFY(plant(target, secret, targetOwner, 0600));
        give(elsewhere.path(), targetOwner,
             targetOwner == 0 && linked == QLatin1String("file") ? 0700 : 0755);
        const QStringList before =
            QDir(elsewhere.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QDir().mkpath(user_->configFolder());
        QString link = user_->morvikFolder();
        if (linked == QLatin1String("file")) {
            QDir().mkpath(user_->morvikFolder());
            OtherUser::deal(user_->morvikFolder(), 0700);
            link = user_->filePath();
            QVERIFY(QFile::link(target, link));
        } else {
            QVERIFY(QFile::link(elsewhere.path(), link));
        }
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), OtherUser::Id, OtherUser::Id), 0);

        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        const QRegularExpression refused(QStringLiteral("belongs to user %1, not to user %2")
                                             .arg(targetOwner)
                                             .arg(OtherUser::Id));
        if (!followed)
            QTest::ignoreMessage(QtWarningMsg, refused);
        QString error = mv::test::runStartUp(store, r, c);
        r += 3, c += 1;
        try {
            if (!followed)
                QTest::ignoreMessage(QtWarningMsg, refused);
            store.GravarTotais(r, c);
        } catch (const mv::Error &e) {
            error += u'|' + e.message();
        }
        QVERIFY(QFileInfo(link).isSymLink());
        if (!followed) {
            QCOMPARE(error, QStringLiteral("Failed to set data for 'TotalRespostas'|"
                                           "Failed to set data for 'TotalRespostas'"));
            QCOMPARE(contentsOf(target), secret);
            QCOMPARE(state(target).owner, targetOwner);
            QCOMPARE(QDir(elsewhere.path())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     before);
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(total(contentsOf(target), "TotalRespostas"), 103);
        QCOMPARE(state(target).owner, OtherUser::Id);
        QCOMPARE(state(target).mode, mode_t(0600));
    }

    // Root's first run with the user's HOME, before they ever played, makes
    // their configuration folders theirs and private, so every program of
    // theirs can keep its settings there after.
    void rootsFirstRunMakesTheUsersFoldersTheirs() {
        if (!OtherUser::runningAsRoot())
            QSKIP("the test is root");
        const QString home = user_->tempFolder() + QStringLiteral("/casa");
        QVERIFY(QDir().mkpath(home));
        OtherUser::deal(home, 0755);
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", xdg);
            qputenv("HOME", oldHome);
        });
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home));
        const mode_t mask = ::umask(0);
        const auto keepMask = qScopeGuard([&] { ::umask(mask); });

        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(mv::test::runStartUp(store, r, c), QString());
        r += 3, c += 1;
        store.GravarTotais(r, c);
        const QString config = home + QStringLiteral("/.config");
        for (const QString &made : {config, config + QStringLiteral("/Morvik")}) {
            QCOMPARE(state(made).owner, OtherUser::Id);
            QCOMPARE(state(made).mode, mode_t(0700));
        }
        const QString file = config + QStringLiteral("/Morvik/Morvik Vexilaris2.conf");
        for (const QString &made : {file, file + QStringLiteral(".lock")}) {
            QCOMPARE(state(made).owner, OtherUser::Id);
            QCOMPARE(state(made).mode, mode_t(0600));
        }
    }

    // Where the configuration home lies in a folder everyone may write, a
    // store folder another user made first is not the player's: it is
    // refused from the start, neither read as theirs nor written.
    void aStoreInAnotherUsersFolderIsNotTheirs() {
        if (!OtherUser::runningAsRoot())
            QSKIP("only root can run a second user");
        const QString shared = user_->tempFolder() + QStringLiteral("/partilhada");
        QVERIFY(QDir().mkpath(shared + QStringLiteral("/Morvik")));
        ::chmod(QFile::encodeName(user_->tempFolder()).constData(), 0755);
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        const QString theirs = shared + QStringLiteral("/Morvik/Morvik Vexilaris2.conf");
        const QByteArray planted =
            "[General]\nTotalRespostas=999999\nTotalRespostasCertas=999999\n";
        const uid_t stranger = OtherUser::Id - 1;
        QVERIFY(plant(theirs, planted, stranger, 0666));
        give(shared + QStringLiteral("/Morvik"), stranger, 0777);

        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), shared);
        p.setProcessEnvironment(environment);
        user_->launch(p, {QStringLiteral("once"), QStringLiteral("3"), QStringLiteral("1")});
        QCOMPARE(OtherUser::row(p),
                 QStringLiteral("start: Failed to set data for 'TotalRespostas'"));
        QCOMPARE(OtherUser::row(p),
                 QStringLiteral("write: Failed to set data for 'TotalRespostas'"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("belongs to user %1, not to user %2")
                                   .arg(stranger)
                                   .arg(OtherUser::Id)),
                 qPrintable(said));
        QCOMPARE(contentsOf(theirs), planted);
        QCOMPARE(state(theirs).owner, stranger);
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
