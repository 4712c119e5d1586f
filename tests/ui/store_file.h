#pragma once

// The score store's file as the tests see it: the stored totals read straight
// from the disk, and a way to make the next write fail.

#include "ini_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace mv::teste {

// A stored total, read from the file's text (no QSettings cache in between);
// -1 when the file or the value is missing.
inline int totalGuardado(const QString &nome) {
    QFile f(IniStore::ficheiro());
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression linha(QStringLiteral("^%1=(-?\\d+)$").arg(nome),
                                   QRegularExpression::MultilineOption);
    const auto achado = linha.match(QString::fromUtf8(f.readAll()));
    return achado.hasMatch() ? achado.captured(1).toInt() : -1;
}

// While it lives a regular file stands where the store's folder should be,
// so every write fails, whoever runs the test (root too). The folder comes
// back, untouched, when it goes.
class StoreBloqueada {
public:
    StoreBloqueada() : pasta_(QFileInfo(IniStore::ficheiro()).absolutePath()) {
        QDir().rename(pasta_, guardada());
        QFile bloqueio(pasta_);
        if (!bloqueio.open(QIODevice::WriteOnly))
            qFatal("cannot block the store folder");
    }
    ~StoreBloqueada() {
        QFile::remove(pasta_);
        QDir().rename(guardada(), pasta_);
    }
    StoreBloqueada(const StoreBloqueada &) = delete;
    StoreBloqueada &operator=(const StoreBloqueada &) = delete;

private:
    QString guardada() const { return pasta_ + QStringLiteral(".guardada"); }
    QString pasta_;
};

} // namespace mv::teste
