// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error.h"
#include "store_file.h"
#include "store_fixture.h"
#include "user_store.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using mv::test::runStartUp;
using mv::test::StoreFixture;
using mv::test::UserStore;

namespace {

// The process's file-creation mask, for as long as it lives.
class CreationMask {
public:
    // umask returns the mask it replaces, so before_ keeps that value for the destructor to put
    // back; while one lives, the mask applies to every file the process creates.
    explicit CreationMask(mode_t mask) : before_(::umask(mask)) {}
    ~CreationMask() { ::umask(before_); }

private:
    mode_t before_;
};

// HOME, XDG_CONFIG_HOME and the working folder, for as long as it lives.
class Environment {
public:
    // The current values are read before anything is changed; an unset variable is saved as empty
    // bytes, and the destructor puts back those same bytes.
    Environment(const QByteArray &homeFolder, const QByteArray &xdg, const QString &folder)
        : home_(qgetenv("HOME")), xdg_(qgetenv("XDG_CONFIG_HOME")), folder_(QDir::currentPath()) {
        qputenv("HOME", homeFolder);
        qputenv("XDG_CONFIG_HOME", xdg);
        // The working folder is moved too, so a test can see whether anything is created relative
        // to where the program was started.
        QDir::setCurrent(folder);
    }
    ~Environment() {
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", xdg_);
        QDir::setCurrent(folder_);
    }

private:
    QByteArray home_, xdg_;
    QString folder_;
};

} // namespace

// Each test lays out a store through the fixture, runs start-up and a write with a UserStore, and
// then checks the file's bytes, modes, links and neighbours on disk.
class TstFileStore : public QObject {
    Q_OBJECT

    StoreFixture *config_ = nullptr;

    // Runs a tool on a file; its standard output, or what went wrong.
    static QByteArray run(const char *tool, const QStringList &arguments) {
        QProcess p;
        p.start(QLatin1String(tool), arguments);
        // A tool that cannot start, runs past 60 seconds or exits non-zero yields "failed: " and
        // its errors, so a comparison with an empty or known output shows why it failed.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return "failed: " + p.readAllStandardError();
        return p.readAllStandardOutput();
    }

private Q_SLOTS:
    // One fixture serves the whole case: it is made before the first test and deleted after the
    // last, and init empties it before each test.
    void initTestCase() { config_ = new StoreFixture; }
    void cleanupTestCase() { delete config_; }
    void init() { config_->removeAll(); }

    // Every form QSettings reads as an integer, in the file's own text.
    void numbersAsQSettingsReadsThem_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("rightCount");

        // Each row gives the totals that start-up yields from text QSettings accepts, with an
        // empty error when both totals parse.
        QTest::newRow("a plus sign")
            << QByteArray("[General]\nTotalRespostas=+10\nTotalRespostasCertas=4\n") << QString()
            << 10 << 4;
        QTest::newRow("blanks inside quotes")
            << QByteArray("[General]\nTotalRespostas=\" 10 \"\nTotalRespostasCertas=4\n")
            << QString() << 10 << 4;
        QTest::newRow("leading zeros")
            << QByteArray("[General]\nTotalRespostas=00000000010\nTotalRespostasCertas=-04\n")
            << QString() << 10 << -4;
        QTest::newRow("a trailing tab")
            << QByteArray("[General]\nTotalRespostas=\"10\t\"\nTotalRespostasCertas=4\n")
            << QString() << 10 << 4;
        // A sign parted from its digits by a space does not parse, so the right total reads as 0
        // and start-up names it in its error.
        QTest::newRow("number with a sign and spaces inside")
            << QByteArray("[General]\nTotalRespostas=7\nTotalRespostasCertas=\"+ 1\"\n")
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 7 << 0;
        // Qt's digits end at a NUL, but the comma makes the value a list.
        const char listAfterNul[] = "[General]\nTotalRespostas=7\nTotalRespostasCertas=4\0,5\n";
        // sizeof counts the NUL the literal adds at its end, hence the -1; the NUL inside, before
        // ",5", stays in the bytes.
        QTest::newRow("a list whose first item ends at a NUL")
            << QByteArray(listAfterNul, sizeof listAfterNul - 1)
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 7 << 0;
    }

    void numbersAsQSettingsReadsThem() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QFETCH(int, answers);
        QFETCH(int, rightCount);
        config_->write(contents);

        UserStore store;
        std::int32_t r = 0, c = 0;
        // runStartUp gives back the start-up error, empty when there is none, and fills r and c
        // with the totals it read.
        QCOMPARE(runStartUp(store, r, c), error);
        QCOMPARE(r, answers);
        QCOMPARE(c, rightCount);
        QCOMPARE(config_->contents(), contents); // start-up never repairs the file
    }

    void unwritableStoreFailsAndLaterWritesOnce() {
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        // 10+2 and 4+1 are the run's counts; the write that finally lands must show exactly 12 and
        // 5.
        r += 2, c += 1;

        const QByteArray stored = config_->contents();
        // Something other than a folder now stands at the folder's path; the QFile::remove further
        // down takes it away again.
        config_->block();
        // Two failed attempts check that the failure repeats the same way and that a failed write
        // adds nothing to the held counts.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The user sees the message; the log says where and why.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("cannot open the folder .*/"
                                                                   "Morvik: Not a directory")));
            try {
                store.GravarTotais(r, c);
                QFAIL("a write to an impossible path succeeded");
            } catch (const mv::Error &e) {
                QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
            }
            QCOMPARE(r, 12); // the run's counts stay in memory
        }
        // Removing what stood at the folder's path and writing the saved bytes back puts the store
        // back as it was before it was blocked.
        QFile::remove(config_->morvikFolder());
        config_->write(stored);
        // Landing 12 and 5 here shows the run's counts went in once, not once for each failed
        // attempt.
        store.GravarTotais(r, c);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("12"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
        // Nothing but the store file and its lock is left behind in its folder.
        QCOMPARE(QDir(config_->morvikFolder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Morvik Vexilaris2.conf"),
                              QStringLiteral("Morvik Vexilaris2.conf.lock")}));
    }

    void readsWithoutATemporaryFolder() {
        config_->write("[General]\nTotalRespostas=31\nTotalRespostasCertas=17\n");
        const QByteArray before = qgetenv("TMPDIR");
        // TMPDIR now names a path that does not exist, yet start-up must still read 31 and 17.
        qputenv("TMPDIR", "/nonexistent/morvik");
        UserStore store;
        std::int32_t r = 0, c = 0;
        const QString error = runStartUp(store, r, c);
        // TMPDIR is put back before the checks, so a failing QCOMPARE cannot leave it changed for
        // the tests that follow.
        qputenv("TMPDIR", before);
        QCOMPARE(error, QString());
        QCOMPARE(r, 31);
        QCOMPARE(c, 17);
    }

    // A write changes the totals' text and nothing else in the file.
    void writeKeepsEveryOtherByteOfTheFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // after one answer, right

        // Only the digits after the keys change, 10 and 4 becoming 11 and 5; the comment after a
        // value, the blank line and the other section stay as they were.
        QTest::newRow("comments and other sections")
            << QByteArray("; notas\n[General]\nTotalRespostas=10 ; tudo\nTotalRespostasCertas=4\n\n"
                          "[Janela]\nlargura=640\n")
            << QByteArray("; notas\n[General]\nTotalRespostas=11 ; tudo\nTotalRespostasCertas=5\n\n"
                          "[Janela]\nlargura=640\n");
        // The byte-order mark and every carriage return survive the rewrite unchanged.
        QTest::newRow("Windows line ends and a byte-order mark")
            << QByteArray(
                   "\xef\xbb\xbf[General]\r\nTotalRespostas=10\r\nTotalRespostasCertas=4\r\n")
            << QByteArray(
                   "\xef\xbb\xbf[General]\r\nTotalRespostas=11\r\nTotalRespostasCertas=5\r\n");
        // The rewritten value loses its quotes, while the spaces around "=" are kept.
        QTest::newRow("a quoted value and spaces")
            << QByteArray("[General]\nTotalRespostas = \"10\"\nTotalRespostasCertas=4\n")
            << QByteArray("[General]\nTotalRespostas = 11\nTotalRespostasCertas=5\n");
        // A missing key is added at the end of [General], before its blank line, counting from 0:
        // 0+1 gives 1.
        QTest::newRow("a missing total joins [General]")
            << QByteArray("[General]\nTotalRespostasCertas=4\n\n[Outra]\nx=1\n")
            << QByteArray("[General]\nTotalRespostasCertas=5\nTotalRespostas=1\n\n[Outra]\nx=1\n");
        // With no [General] in the file, the section is put first with both totals at 1, ahead of
        // the section that was there.
        QTest::newRow("a file that opens with another section")
            << QByteArray("[Janela]\nlargura=640\n")
            << QByteArray(
                   "[General]\nTotalRespostas=1\nTotalRespostasCertas=1\n[Janela]\nlargura=640\n");
    }

    void writeKeepsEveryOtherByteOfTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        config_->write(before);
        UserStore store;
        std::int32_t r = 0, c = 0;
        runStartUp(store, r, c);
        // One answer, right, is added on top of what start-up read.
        r += 1, c += 1;
        store.GravarTotais(r, c);
        QCOMPARE(config_->contents(), after);
    }

    // A rewrite gives the new file the old one's permission bits, whatever the umask.
    void rewriteKeepsThePermissionBits_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        // Each mask takes away bits the mode keeps (077 on 0644, 022 on 0660), so a mode taken
        // from the umask rather than from the old file would fail.
        QTest::newRow("private file, usual umask") << 0600 << 022;
        QTest::newRow("shared file, strict umask") << 0644 << 077;
        QTest::newRow("group-writable file") << 0660 << 022;
    }

    void rewriteKeepsThePermissionBits() {
        QFETCH(int, mode);
        QFETCH(int, mask);
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QByteArray f = QFile::encodeName(config_->filePath());
        ::chmod(f.constData(), static_cast<mode_t>(mode));
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 1;
        {
            // The mask lives only through the write; its destructor restores the old one before
            // the stat below.
            const CreationMask testMask(static_cast<mode_t>(mask));
            store.GravarTotais(r, c);
        }
        struct stat st {};
        QCOMPARE(::stat(f.constData(), &st), 0);
        // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("11"));
    }

    // A shared store keeps its group when its owner writes it.
    void aSharedStoreKeepsItsGroup() {
        // chown to a group the caller is not in needs root, so any other user skips this test.
        if (::geteuid() != 0)
            QSKIP("only root can give a file a group it is not in");
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QByteArray f = QFile::encodeName(config_->filePath());
        const gid_t shared = 4;
        QCOMPARE(::chown(f.constData(), ::geteuid(), shared), 0);
        QCOMPARE(::chmod(f.constData(), 0640), 0);
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 1;
        store.GravarTotais(r, c);
        struct stat st {};
        QCOMPARE(::stat(f.constData(), &st), 0);
        QCOMPARE(st.st_gid, shared);
        // Owner and mode are checked as well, so a rewrite that kept the group by changing either
        // one still fails.
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("11"));
    }

    // The first store file is private from its first byte, and the folders
    // made for it are the user's alone, whatever the umask.
    void aFirstStoreIsPrivateWhateverTheUmask_data() {
        // The masks run from none at all to 0277, which would deny even the owner write access to
        // a new file.
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("an open folder, umask 022") << 022 << true;
        QTest::newRow("an open folder, umask 002") << 002 << true;
        QTest::newRow("an open folder, umask 000") << 000 << true;
        QTest::newRow("no folder yet, umask 000") << 000 << false;
        QTest::newRow("no folder yet, umask 277") << 0277 << false;
    }

    void aFirstStoreIsPrivateWhateverTheUmask() {
        QFETCH(int, mask);
        QFETCH(bool, folderExists);
        if (folderExists) {
            // The existing folder is opened to 0755 so the test can show that its mode is kept,
            // not tightened.
            QVERIFY(QDir().mkpath(config_->morvikFolder()));
            ::chmod(QFile::encodeName(config_->morvikFolder()).constData(), 0755);
        }
        UserStore store;
        std::int32_t r = 0, c = 0;
        {
            const CreationMask testMask(static_cast<mode_t>(mask));
            QCOMPARE(runStartUp(store, r, c), QString());
            r += 2, c += 1;
            store.GravarTotais(r, c);
        }
        // lstat examines the path itself, so a link standing in a file's place would be measured,
        // not its target.
        const auto mode = [](const QString &path) {
            struct stat st {};
            ::lstat(QFile::encodeName(path).constData(), &st);
            return int(st.st_mode & 07777);
        };
        // A file or lock made with umask 000 or 002 would have wider bits than 0600; a folder made
        // for the store must be 0700, while an existing one keeps 0755.
        QCOMPARE(mode(config_->filePath()), 0600);
        QCOMPARE(mode(config_->filePath() + QStringLiteral(".lock")), 0600);
        QCOMPARE(mode(config_->morvikFolder()), folderExists ? 0755 : 0700);
        // The new file holds 0+2 answers.
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("2"));
    }

    // The folder names of the environment reach the system as their bytes,
    // whatever their encoding.
    void namesFromTheEnvironmentAreBytes_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("XDG_CONFIG_HOME") << QByteArray("XDG_CONFIG_HOME");
        QTest::newRow("HOME") << QByteArray("HOME");
    }

    void namesFromTheEnvironmentAreBytes() {
        QFETCH(QByteArray, variable);
        QTemporaryDir base;
        // The byte 0xe9 alone is not valid UTF-8, so this folder can only be reached by using the
        // name's bytes as they are.
        const QByteArray folder = QFile::encodeName(base.path()) + "/jos\xe9";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const auto removeFolder = qScopeGuard([&] {
            std::filesystem::remove_all(folder.toStdString()); // a name Qt cannot spell
        });
        // In the HOME row XDG_CONFIG_HOME is empty, so the store falls back to HOME/.config; in
        // the other row HOME is the plain base folder and the odd name comes in through
        // XDG_CONFIG_HOME.
        const bool byHome = variable == "HOME";
        const Environment environment(byHome ? folder : QFile::encodeName(base.path()),
                                      byHome ? QByteArray() : folder, base.path());
        const QByteArray file =
            folder + (variable == "HOME" ? "/.config" : "") + "/Morvik/Morvik Vexilaris2.conf";
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 4, c += 3;
        store.GravarTotais(r, c);
        QFile f;
        // The file is opened by descriptor from the raw bytes and handed to QFile, so the check
        // never turns the path into a QString.
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY2(fd >= 0, file.constData());
        QVERIFY(f.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle));
        // A new file holds only the run's own 0+4 answers and 0+3 right.
        QCOMPARE(f.readAll(), QByteArray("[General]\nTotalRespostas=4\nTotalRespostasCertas=3\n"));
    }

    // What stands in the lock file's place but a lock file is named in the
    // cause of the failed write and left as it is; once it is gone, the run's
    // counts land once.
    void somethingInTheLocksPlaceIsNamedAndLeft_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        // Each cause is a regular expression matched against the logged warning, not the message
        // the user sees.
        QTest::newRow("a folder holding a file")
            << QStringLiteral("folder") << QStringLiteral("conf.lock is a folder, not a file");
        QTest::newRow("a FIFO") << QStringLiteral("fifo")
                                << QStringLiteral("conf.lock is not a plain file");
        // The link points at the store file itself; the expected "Too many levels" error means the
        // lock is opened without following links.
        QTest::newRow("a link") << QStringLiteral("link")
                                << QStringLiteral("cannot open .*conf.lock: Too many levels");
    }

    void somethingInTheLocksPlaceIsNamedAndLeft() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QString lock = config_->filePath() + QStringLiteral(".lock");
        const QByteArray l = QFile::encodeName(lock);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(lock + QStringLiteral("/dentro")));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(l.constData(), 0600), 0);
        else
            QCOMPARE(::symlink("Morvik Vexilaris2.conf", l.constData()), 0);
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        // 10+3 and 4+1 are held while the write fails, and must land as 13 and 5 once the lock's
        // place is clear.
        r += 3, c += 1;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(cause));
        QVERIFY_THROWS_EXCEPTION(mv::Error, store.GravarTotais(r, c));
        struct stat st {};
        // lstat shows the thing was left in place: the folder is still a folder, the link still a
        // link, and the FIFO neither of these.
        QCOMPARE(::lstat(l.constData(), &st), 0);
        QCOMPARE(S_ISDIR(st.st_mode), kind == QLatin1String("folder"));
        QCOMPARE(S_ISLNK(st.st_mode), kind == QLatin1String("link"));
        // The failed write left the store's text alone.
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("10"));

        // The folder holds a file, so it is removed with its contents; for a FIFO or a link one
        // remove is enough.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(lock).removeRecursively());
        else
            QVERIFY(QFile::remove(lock));
        store.GravarTotais(r, c);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
    }

    // The write goes to the link's target, replaced beside it; the link stays.
    void aLinkedStoreIsWrittenThroughItsLink_data() {
        QTest::addColumn<QString>("link");
        QTest::newRow("relative link") << QStringLiteral("relativa");
        QTest::newRow("absolute link") << QStringLiteral("absoluta");
        QTest::newRow("link to a link") << QStringLiteral("cadeia");
    }

    void aLinkedStoreIsWrittenThroughItsLink() {
        QFETCH(QString, link);
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("morvik.conf"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n[Outra]\nx=1\n");
        }
        QDir().mkpath(config_->morvikFolder());
        // A relative link is resolved from the folder it sits in, so its text is the target's path
        // relative to the store's folder.
        QString text = QDir(config_->morvikFolder()).relativeFilePath(target);
        if (link == QLatin1String("absoluta")) {
            text = target;
        } else if (link == QLatin1String("cadeia")) {
            // The middle link "elo" names its target relatively, beside it in the same temporary
            // folder, so the chain has two links to follow.
            QVERIFY(QFile::link(QStringLiteral("morvik.conf"),
                                outside.filePath(QStringLiteral("elo"))));
            text = QDir(config_->morvikFolder())
                       .relativeFilePath(outside.filePath(QStringLiteral("elo")));
        }
        QCOMPARE(::symlink(QFile::encodeName(text).constData(),
                           QFile::encodeName(config_->filePath()).constData()),
                 0);

        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 2, c += 1;
        store.GravarTotais(r, c);

        // The store's path is still a link with the same text, so the new file went to the target
        // rather than replacing the link.
        QVERIFY(QFileInfo(config_->filePath()).isSymLink());
        char linkTarget[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(config_->filePath()).constData(), linkTarget,
                           sizeof linkTarget - 1) > 0);
        QCOMPARE(QFile::decodeName(linkTarget), text);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The target gets 12 and 5 and keeps its [Outra] section.
        QCOMPARE(
            f.readAll(),
            QByteArray("[General]\nTotalRespostas=12\nTotalRespostasCertas=5\n[Outra]\nx=1\n"));
        // Nothing but the target's lock is left beside it.
        QStringList expected{QStringLiteral("morvik.conf"), QStringLiteral("morvik.conf.lock")};
        // In the chain case the middle link survives too, and it sorts before the two files.
        if (link == QLatin1String("cadeia"))
            expected.prepend(QStringLiteral("elo"));
        QCOMPARE(
            QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            expected);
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
        QTemporaryDir homeFolder, startUp;
        QString error;
        std::int32_t r = 0, c = 0;
        {
            // The environment is restored when this block ends, before the checks; startUp is the
            // working folder, so any relative base would have put files there.
            const Environment environment(QFile::encodeName(homeFolder.path()), xdg,
                                          startUp.path());
            UserStore store;
            error = runStartUp(store, r, c);
            r += 2, c += 1;
            store.GravarTotais(r, c);
        }
        QCOMPARE(error, QString());
        // With XDG_CONFIG_HOME ignored, the store lands under HOME/.config.
        QVERIFY(QFile::exists(
            homeFolder.filePath(QStringLiteral(".config/Morvik/Morvik Vexilaris2.conf"))));
        // An empty working folder shows nothing was created relative to where the program started.
        QCOMPARE(
            QDir(startUp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }

    // A store file larger than any this program writes (a sparse one costs
    // nothing to make) is reported, not read into memory, and never
    // replaced.
    void aFileTooLargeIsNeitherReadNorReplaced() {
        const QByteArray head = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        config_->write(head);
        // Resizing to one byte past MaxBytes keeps the head and fills the rest with zero bytes.
        QVERIFY(QFile::resize(config_->filePath(), mv::StoreFile::MaxBytes + 1));
        // The expected warning is built from MaxBytes itself, so it names the same limit the store
        // applies.
        const QRegularExpression cause(
            QStringLiteral("is larger than the %1 bytes a store file may hold")
                .arg(mv::StoreFile::MaxBytes));
        UserStore store;
        std::int32_t r = 0, c = 0;
        QTest::ignoreMessage(QtWarningMsg, cause);
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to get data for 'TotalRespostas'"));
        r += 1;
        QTest::ignoreMessage(QtWarningMsg, cause);
        try {
            store.GravarTotais(r, c);
            QFAIL("a file too large was replaced");
        } catch (const mv::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        // An unchanged size and head show the file was neither replaced nor cut short.
        QCOMPARE(QFileInfo(config_->filePath()).size(), mv::StoreFile::MaxBytes + 1);
        QFile f(config_->filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(head.size()), head);
    }

    // A rewrite keeps exactly the file's access list, mask and other extended
    // attributes: no named user loses their entry, the owning group gains
    // nothing, and no entry the folder would give a new file reaches it.
    void rewriteKeepsExactlyTheAccessListAndAttributes_data() {
        QTest::addColumn<QString>("fileList");
        QTest::addColumn<QString>("folderDefault");
        // fileList gives the file a named user's entry and a mask; folderDefault gives the folder
        // default entries that a file newly created there would inherit.
        QTest::newRow("a named user's entry") << QStringLiteral("u:nobody:rw,m::rw") << QString();
        QTest::newRow("a default entry of the folder") << QString() << QStringLiteral("u:nobody:r");
        QTest::newRow("both") << QStringLiteral("u:nobody:rw,m::rw")
                              << QStringLiteral("u:daemon:rw,g:adm:r");
    }

    void rewriteKeepsExactlyTheAccessListAndAttributes() {
        QFETCH(QString, fileList);
        QFETCH(QString, folderDefault);
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QString f = config_->filePath();
        ::chmod(QFile::encodeName(f).constData(), 0640);
        if (!fileList.isEmpty())
            QCOMPARE(run("setfacl", {QStringLiteral("-m"), fileList, f}), QByteArray());
        if (!folderDefault.isEmpty())
            QCOMPARE(run("setfacl", {QStringLiteral("-d"), QStringLiteral("-m"), folderDefault,
                                     config_->morvikFolder()}),
                     QByteArray());
        // A user extended attribute is set; a rewrite that made a new file without copying it
        // would lose it.
        QCOMPARE(run("setfattr", {QStringLiteral("-n"), QStringLiteral("user.morvik"),
                                  QStringLiteral("-v"), QStringLiteral("guardado"), f}),
                 QByteArray());
        // getfacl -c drops the comment header and -p keeps the absolute path, so two runs' outputs
        // compare byte for byte.
        const QByteArray accessList = run("getfacl", {QStringLiteral("-cp"), f});
        QCOMPARE(accessList.contains("user:nobody:rw-"), !fileList.isEmpty());
        QVERIFY(accessList.contains("group::r--"));
        const QByteArray attributes =
            run("getfattr", {QStringLiteral("-d"), QStringLiteral("--absolute-names"), f});

        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 1;
        store.GravarTotais(r, c);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("11"));
        // A lost entry, a widened group or an inherited folder default would each change this
        // output.
        QCOMPARE(run("getfacl", {QStringLiteral("-cp"), f}), accessList);
        QCOMPARE(run("getfattr", {QStringLiteral("-d"), QStringLiteral("--absolute-names"), f}),
                 attributes);
    }

    // A file with a second name (a hard link, as two configuration folders
    // may share it) cannot be replaced without parting the two: the write
    // fails and keeps the run's counts, and goes through once the file has
    // one name again.
    void aFileWithTwoNamesIsNotParted() {
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        QTemporaryDir otherHome;
        const QString second = otherHome.filePath(QStringLiteral("Morvik Vexilaris2.conf"));
        // link() gives the same inode a second name in another folder, so the file has 2 names, as
        // the warning says.
        QCOMPARE(::link(QFile::encodeName(config_->filePath()).constData(),
                        QFile::encodeName(second).constData()),
                 0);
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 3, c += 1;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "Morvik Vexilaris2.conf has 2 names, which a new "
                                               "file would part")));
        try {
            store.GravarTotais(r, c);
            QFAIL("a file with two names was replaced");
        } catch (const mv::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        struct stat first {
        }, other{};
        QCOMPARE(::stat(QFile::encodeName(config_->filePath()).constData(), &first), 0);
        QCOMPARE(::stat(QFile::encodeName(second).constData(), &other), 0);
        // The same inode under both names after the failure shows the file was not replaced by a
        // new one.
        QCOMPARE(first.st_ino, other.st_ino);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("10"));

        // With the second name gone the file has one name again, and the held 13 and 5 land.
        QVERIFY(QFile::remove(second));
        store.GravarTotais(r, c);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("13"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("5"));
    }

    // No write makes a file larger than the store reads: a file at the limit
    // that a run would take past it is left as it was, and still reads.
    void noWriteGrowsTheFilePastWhatTheStoreReads() {
        const QByteArray head = "[General]\nTotalRespostas=9\nTotalRespostasCertas=9\n[Outra]\nx=";
        // full is exactly MaxBytes: the head, filler of x's, and a closing newline.
        const QByteArray full =
            head + QByteArray(mv::StoreFile::MaxBytes - head.size() - 1, 'x') + '\n';
        QCOMPARE(full.size(), mv::StoreFile::MaxBytes);
        config_->write(full);
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        // Adding 1000 turns each 9 into 1009, three more bytes per total, six in all, so the
        // rewrite would pass MaxBytes.
        r += 1000, c += 1000;
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("would grow past the %1 bytes").arg(mv::StoreFile::MaxBytes)));
        try {
            store.GravarTotais(r, c);
            QFAIL("the file grew past the limit");
        } catch (const mv::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        // QVERIFY reports only pass or fail, so a mismatch prints no MaxBytes-long arrays.
        QVERIFY(config_->contents() == full);
        UserStore later;
        std::int32_t r2 = 0, c2 = 0;
        // A new store still reads the file at the limit, with the old 9.
        QCOMPARE(runStartUp(later, r2, c2), QString());
        QCOMPARE(r2, 9);
    }

    // What stands in the store's place but a file (a FIFO no one writes
    // into, a device, a folder) is reported at start and at every write,
    // holds nothing up, and gets no file beside it.
    void somethingElseInTheStoresPlaceIsNoStore_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        // The device row is a link to /dev/null, so following it reaches a character device, not a
        // file.
        QTest::newRow("a link to a device") << QStringLiteral("device");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }

    void somethingElseInTheStoresPlaceIsNoStore() {
        QFETCH(QString, kind);
        QVERIFY(QDir().mkpath(config_->morvikFolder()));
        const QByteArray f = QFile::encodeName(config_->filePath());
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(f.constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QCOMPARE(::symlink("/dev/null", f.constData()), 0);
        else
            QVERIFY(QDir().mkdir(config_->filePath()));
        const QRegularExpression cause(QStringLiteral("is not a regular file"));
        UserStore store;
        std::int32_t r = 0, c = 0;
        QTest::ignoreMessage(QtWarningMsg, cause);
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to set data for 'TotalRespostas'"));
        r += 1;
        QTest::ignoreMessage(QtWarningMsg, cause);
        QVERIFY_THROWS_EXCEPTION(mv::Error, store.GravarTotais(r, c));
        // Any lock made beside the link's target is removed before the check, so a failing row
        // leaves nothing in /dev for later runs.
        const bool besideTheDevice = QFile::exists(QStringLiteral("/dev/null.lock"));
        if (besideTheDevice)
            QFile::remove(QStringLiteral("/dev/null.lock"));
        QVERIFY(!besideTheDevice);
        QCOMPARE(config_->strayFiles(), QStringList());
        // No lock beside the store's path shows the failure made nothing in its folder.
        QVERIFY(!QFileInfo::exists(config_->filePath() + QStringLiteral(".lock")));
    }

    // XDG_CONFIG_HOME may pass through a link and "..": the folder is made,
    // and the file found, where the system resolves that path, which is not
    // where the text of the path suggests.
    void aConfigHomeThroughALinkAndDotDotIsOneFolder() {
        QTemporaryDir base;
        QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("real/inner"))));
        QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("text"))));
        QVERIFY(QFile::link(base.filePath(QStringLiteral("real/inner")),
                            base.filePath(QStringLiteral("text/link"))));
        // By its text this path means base/text, but the system resolves link to real/inner first,
        // so ".." reaches base/real.
        const QByteArray xdg = QFile::encodeName(base.filePath(QStringLiteral("text/link/..")));
        std::int32_t r = 0, c = 0;
        QString error;
        {
            const Environment environment(QFile::encodeName(base.path()), xdg, base.path());
            UserStore store;
            error = runStartUp(store, r, c);
            r += 2, c += 1;
            try {
                store.GravarTotais(r, c);
            } catch (const mv::Error &e) {
                // Start-up's error and the write's error are joined into one string, so a single
                // comparison reports either one.
                error += e.message();
            }
        }
        QCOMPARE(error, QString());
        // The file must be in real's store folder, the one the system resolved.
        QFile f(base.filePath(QStringLiteral("real/Morvik/Morvik Vexilaris2.conf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[General]\nTotalRespostas=2\nTotalRespostasCertas=1\n"));
        // Nothing may appear under text/, where reading ".." by the path's text would have put the
        // folder.
        QVERIFY(!QFileInfo::exists(base.filePath(QStringLiteral("text/Morvik"))));
    }
};

QTEST_GUILESS_MAIN(TstFileStore)
#include "tst_file_store.moc"
