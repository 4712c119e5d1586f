// Arbitrary bytes as the score file: the store answers with a value or one of
// its three messages, never crashes, and a write adds exactly this run's
// answers to every total it could read.

#include "erro.h"
#include "ini_store.h"
#include "score_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *pasta = nullptr;

bool mensagemConhecida(const QString &m) {
    for (const char *nome : {"TotalRespostas", "TotalRespostasCertas"}) {
        for (const char *formato : {"Failed to get data for '%1'", "Invalid data type for '%1'",
                                    "Failed to set data for '%1'"}) {
            if (m == QString::fromLatin1(formato).arg(QLatin1String(nome)))
                return true;
        }
    }
    return false;
}

[[noreturn]] void falhar(const char *porque, const QString &detalhe = QString()) {
    std::fprintf(stderr, "%s %s\n", porque, qPrintable(detalhe));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    // Memory-backed when the machine has it: every write syncs to disk.
    const QString raiz =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    pasta = new QTemporaryDir(raiz + QStringLiteral("/morvik-fuzz-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", pasta->path().toUtf8());
    qputenv("TMPDIR", pasta->path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const QString ficheiro = mv::IniStore::ficheiro();
    QDir().mkpath(QFileInfo(ficheiro).absolutePath());
    {
        QFile f(ficheiro);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            falhar("cannot write the fuzz file");
        f.write(reinterpret_cast<const char *>(dados), static_cast<qint64>(tamanho));
    }

    mv::ScoreStore store;
    std::int32_t respostas = 0, certas = 0;
    bool leuRespostas = false, leuCertas = false;
    try {
        store.CriarChave();
        store.LerTotais(respostas, certas);
        leuRespostas = leuCertas = true;
    } catch (const mv::Erro &e) {
        if (!mensagemConhecida(e.mensagem()))
            falhar("unknown message:", e.mensagem());
        leuRespostas = e.mensagem().endsWith(QLatin1String("Certas'"));
    }
    const std::int32_t lidas = respostas, lidasCertas = certas;

    respostas = static_cast<std::int32_t>(static_cast<std::uint32_t>(respostas) + 3u);
    certas = static_cast<std::int32_t>(static_cast<std::uint32_t>(certas) + 1u);
    try {
        store.GravarTotais(respostas, certas);
    } catch (const mv::Erro &e) {
        falhar("the write failed:", e.mensagem());
    }

    mv::ScoreStore depois;
    std::int32_t r = 0, c = 0;
    try {
        depois.LerTotais(r, c);
    } catch (const mv::Erro &e) {
        falhar("the written file does not read back:", e.mensagem());
    }
    if (leuRespostas && r != static_cast<std::int32_t>(static_cast<std::uint32_t>(lidas) + 3u))
        falhar("a readable answer total was lost");
    if (leuCertas && c != static_cast<std::int32_t>(static_cast<std::uint32_t>(lidasCertas) + 1u))
        falhar("a readable right-answer total was lost");
    return 0;
}
