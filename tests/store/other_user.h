// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The score store as a user other than root meets it. Tests run as root, so
// the program runs as the user nobody (65534) in a helper process, on a
// configuration folder of that user's; the test itself, as root, plays the
// part of a sudo run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace mv::test {

class OtherUser {
public:
    static constexpr uid_t Id = 65534;

    OtherUser() {
        ::chmod(QFile::encodeName(base_.path()).constData(), 0755);
        for (const QString &folder : {configFolder(), tempFolder()}) {
            QDir().mkpath(folder);
            deal(folder, 0700);
        }
        // A copy the user may run, wherever the build tree is.
        QFile::copy(QStringLiteral(STORE_WRITER), program());
        ::chmod(QFile::encodeName(program()).constData(), 0755);
        qputenv("XDG_CONFIG_HOME", configFolder().toUtf8());
        qputenv("TMPDIR", tempFolder().toUtf8());
    }

    static bool runningAsRoot() { return ::geteuid() == 0; }

    QString configFolder() const { return base_.path() + QStringLiteral("/config"); }
    QString tempFolder() const { return base_.path() + QStringLiteral("/tmp"); }
    QString morvikFolder() const { return configFolder() + QStringLiteral("/Morvik"); }
    QString filePath() const { return morvikFolder() + QStringLiteral("/Morvik Vexilaris2.conf"); }

    // Gives a file or folder to the user, with these permission bits.
    static void deal(const QString &path, mode_t mode) {
        ::chown(QFile::encodeName(path).constData(), Id, Id);
        ::chmod(QFile::encodeName(path).constData(), mode);
    }

    // The user's store folder with this file in it.
    void write(const QByteArray &contents) const {
        QDir().mkpath(morvikFolder());
        deal(morvikFolder(), 0700);
        QFile f(filePath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test store file");
        f.write(contents);
        f.close();
        deal(filePath(), 0600);
    }

    QByteArray contents() const {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts store_writer with these arguments as the user, or as root.
    void launch(QProcess &p, const QStringList &arguments, bool asRoot = false) const {
        if (runningAsRoot() && !asRoot) {
            launchAs(p, Id, arguments, Id);
            return; // launchAs has started it
        } else {
            p.setProgram(program());
            p.setArguments(arguments);
        }
        p.setWorkingDirectory(base_.path());
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    }

    // Starts store_writer as the user `id` in the group `group` (by default
    // its own number), which need not exist.
    void launchAs(QProcess &p, uid_t id, const QStringList &arguments, gid_t group = 0) const {
        p.setProgram(QStringLiteral("setpriv"));
        p.setArguments(QStringList{QStringLiteral("--reuid=%1").arg(id),
                                   QStringLiteral("--regid=%1").arg(group ? group : id),
                                   QStringLiteral("--clear-groups"), program()} +
                       arguments);
        p.setWorkingDirectory(base_.path());
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    }

    // The next line the helper says, without its line end.
    static QString row(QProcess &p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(60000))
                return QStringLiteral("(nothing said; stderr: %1)")
                    .arg(QString::fromLocal8Bit(p.readAllStandardError()));
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }

private:
    QString program() const { return base_.path() + QStringLiteral("/store_writer"); }

    QTemporaryDir base_;
};

} // namespace mv::test
