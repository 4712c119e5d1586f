// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the score file: the store answers with a value or one of
// its three messages, never crashes, and a write adds exactly this run's
// answers to every total it could read.

#include "error.h"
#include "store_path.h"
#include "user_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

bool knownMessage(const QString &m) {
    for (const char *name : {"TotalRespostas", "TotalRespostasCertas"}) {
        for (const char *format : {"Failed to get data for '%1'", "Invalid data type for '%1'",
                                   "Failed to set data for '%1'"}) {
            if (m == QString::fromLatin1(format).arg(QLatin1String(name)))
                return true;
        }
    }
    return false;
}

[[noreturn]] void fail(const char *why, const QString &detail = QString()) {
    std::fprintf(stderr, "%s %s\n", why, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    // Memory-backed when the machine has it: every write syncs to disk.
    const QString root =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(root + QStringLiteral("/morvik-fuzz-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", folder->path().toUtf8());
    qputenv("TMPDIR", folder->path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString filePath = mv::storePath::filePath();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    {
        QFile f(filePath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the fuzz file");
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }

    mv::test::UserStore store;
    std::int32_t answers = 0, rightCount = 0;
    bool gotAnswers = false, gotRight = false;
    try {
        store.CriarChave();
        store.LerTotais(answers, rightCount);
        gotAnswers = gotRight = true;
    } catch (const mv::Error &e) {
        if (!knownMessage(e.message()))
            fail("unknown message:", e.message());
        gotAnswers = e.message().endsWith(QLatin1String("Certas'"));
    }
    const std::int32_t answersRead = answers, rightRead = rightCount;

    answers = static_cast<std::int32_t>(static_cast<std::uint32_t>(answers) + 3u);
    rightCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(rightCount) + 1u);
    try {
        store.GravarTotais(answers, rightCount);
    } catch (const mv::Error &e) {
        fail("the write failed:", e.message());
    }

    mv::test::UserStore after;
    std::int32_t r = 0, c = 0;
    try {
        after.LerTotais(r, c);
    } catch (const mv::Error &e) {
        fail("the written file does not read back:", e.message());
    }
    if (gotAnswers && r != static_cast<std::int32_t>(static_cast<std::uint32_t>(answersRead) + 3u))
        fail("a readable answer total was lost");
    if (gotRight && c != static_cast<std::int32_t>(static_cast<std::uint32_t>(rightRead) + 1u))
        fail("a readable right-answer total was lost");
    return 0;
}
