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

namespace mv::teste {

class OutroUtilizador {
public:
    static constexpr uid_t Id = 65534;

    OutroUtilizador() {
        ::chmod(QFile::encodeName(base_.path()).constData(), 0755);
        for (const QString &pasta : {pastaConfig(), pastaTemporaria()}) {
            QDir().mkpath(pasta);
            dar(pasta, 0700);
        }
        // A copy the user may run, wherever the build tree is.
        QFile::copy(QStringLiteral(STORE_WRITER), programa());
        ::chmod(QFile::encodeName(programa()).constData(), 0755);
        qputenv("XDG_CONFIG_HOME", pastaConfig().toUtf8());
        qputenv("TMPDIR", pastaTemporaria().toUtf8());
    }

    static bool souRoot() { return ::geteuid() == 0; }

    QString pastaConfig() const { return base_.path() + QStringLiteral("/config"); }
    QString pastaTemporaria() const { return base_.path() + QStringLiteral("/tmp"); }
    QString pastaMorvik() const { return pastaConfig() + QStringLiteral("/Morvik"); }
    QString ficheiro() const { return pastaMorvik() + QStringLiteral("/Morvik Vexilaris2.conf"); }

    // Gives a file or folder to the user, with these permission bits.
    static void dar(const QString &caminho, mode_t modo) {
        ::chown(QFile::encodeName(caminho).constData(), Id, Id);
        ::chmod(QFile::encodeName(caminho).constData(), modo);
    }

    // The user's store folder with this file in it.
    void escrever(const QByteArray &conteudo) const {
        QDir().mkpath(pastaMorvik());
        dar(pastaMorvik(), 0700);
        QFile f(ficheiro());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test store file");
        f.write(conteudo);
        f.close();
        dar(ficheiro(), 0600);
    }

    QByteArray conteudo() const {
        QFile f(ficheiro());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts store_writer with these arguments as the user, or as root.
    void iniciar(QProcess &p, const QStringList &argumentos, bool comoRoot = false) const {
        if (souRoot() && !comoRoot) {
            p.setProgram(QStringLiteral("setpriv"));
            p.setArguments(QStringList{QStringLiteral("--reuid=65534"),
                                       QStringLiteral("--regid=65534"),
                                       QStringLiteral("--clear-groups"), programa()} +
                           argumentos);
        } else {
            p.setProgram(programa());
            p.setArguments(argumentos);
        }
        p.setWorkingDirectory(base_.path());
        p.start();
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    }

    // The next line the helper says, without its line end.
    static QString linha(QProcess &p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(60000))
                return QStringLiteral("(nothing said; stderr: %1)")
                    .arg(QString::fromLocal8Bit(p.readAllStandardError()));
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }

private:
    QString programa() const { return base_.path() + QStringLiteral("/store_writer"); }

    QTemporaryDir base_;
};

} // namespace mv::teste
