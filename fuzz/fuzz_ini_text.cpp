// Arbitrary bytes as an INI file: the store's own reading of it agrees with
// QSettings on every top-level value, and setting one value changes that value
// alone, as QSettings reads the edited file.

#include "ini_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *pasta = nullptr;

[[noreturn]] void falhar(const char *porque, const QString &detalhe = QString()) {
    std::fprintf(stderr, "%s %s\n", porque, qPrintable(detalhe));
    std::abort();
}

// What QSettings holds at the top level of the file, read from a file name
// never used before, so its per-process cache has nothing to give back.
QVariantMap lerComQSettings(const QByteArray &bytes) {
    static unsigned contador = 0;
    const QString nome = pasta->filePath(QStringLiteral("f%1.ini").arg(++contador));
    {
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly))
            falhar("cannot write the fuzz file");
        f.write(bytes);
    }
    QVariantMap valores;
    {
        const QSettings s(nome, QSettings::IniFormat);
        for (const QString &chave : s.childKeys()) {
            if (!chave.isEmpty()) // a name QSettings cannot look up
                valores.insert(chave, s.value(chave));
        }
    }
    QFile::remove(nome);
    return valores;
}

// A value as the store tells it apart: text, or something else.
mv::IniText::Valor comoOStore(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {true, v.toString()};
    case QMetaType::QStringList:
        return {true, v.toStringList().join(QLatin1Char(','))};
    default:
        return {};
    }
}

bool iguais(const mv::IniText::Valor &a, const mv::IniText::Valor &b) {
    return a.eTexto == b.eTexto && (!a.eTexto || a.texto == b.texto);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    const QString raiz =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    pasta = new QTemporaryDir(raiz + QStringLiteral("/morvik-fuzz-ini-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
    const mv::IniText texto(bytes);
    const QVariantMap qt = lerComQSettings(bytes);
    for (auto it = qt.cbegin(); it != qt.cend(); ++it) {
        const auto nosso = texto.valor(it.key());
        if (!nosso || !iguais(*nosso, comoOStore(it.value())))
            falhar("a value reads otherwise than QSettings reads it:", it.key());
    }

    const QString nome = QStringLiteral("TotalRespostas");
    const auto guardado = texto.nomeGuardado(nome);
    if (guardado && !qt.contains(*guardado))
        falhar("a value QSettings does not see:", *guardado);
    if (!guardado && std::any_of(qt.keyBegin(), qt.keyEnd(), [&](const QString &k) {
            return k.compare(nome, Qt::CaseInsensitive) == 0;
        }))
        falhar("a value QSettings sees was missed");

    mv::IniText editado = texto;
    const QString alvo = guardado.value_or(nome);
    if (!editado.definir(alvo, -7))
        falhar("cannot set the value");
    QVariantMap esperado = qt;
    esperado.insert(alvo, QStringLiteral("-7"));
    const QVariantMap depois = lerComQSettings(editado.bytes());
    if (depois.keys() != esperado.keys())
        falhar("the edit changed which values the file holds");
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        if (!iguais(comoOStore(depois.value(it.key())), comoOStore(it.value())))
            falhar("the edit changed another value:", it.key());
    }
    return 0;
}
