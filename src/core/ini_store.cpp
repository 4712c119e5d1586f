#include "ini_store.h"

#include "erro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <utility>

namespace mv {

namespace {

const QString Organizacao = QStringLiteral("Morvik");
const QString Aplicacao = QStringLiteral("Morvik Vexilaris2");

// Every temporary file gets a name never used before in this process: QSettings
// caches files by name, so a reused name could hand back old contents.
QString nomeTemporario(const QString &pasta, const QString &prefixo) {
    static std::atomic<unsigned> contador{0};
    return pasta + QLatin1Char('/') + prefixo +
           QStringLiteral(".%1.%2.tmp").arg(QCoreApplication::applicationPid()).arg(++contador);
}

// Reads the file as it is on disk now. QSettings keeps one cache per file for
// the whole process, so the file is read through a fresh copy of it instead.
QVariantMap lerFicheiro(const QString &ficheiro) {
    QVariantMap valores;
    QFile original(ficheiro);
    if (!original.open(QIODevice::ReadOnly))
        return valores;
    // A plain copy (QFile::copy would sync it to disk), under a name made
    // anew: a copy left by a killed process may hold any earlier name.
    QTemporaryFile copia(nomeTemporario(QDir::tempPath(), QStringLiteral("morvik-leitura")) +
                         QStringLiteral(".XXXXXX"));
    const bool copiado = copia.open() && copia.write(original.readAll()) >= 0 && copia.flush();
    // Without a temporary folder the file itself is read: the store stays
    // readable, at the risk of an older cached view after a write of this run.
    QSettings s(copiado ? copia.fileName() : ficheiro, QSettings::IniFormat);
    const QStringList chaves = s.allKeys();
    for (const QString &chave : chaves)
        valores.insert(chave, s.value(chave));
    return valores;
}

// New files are made only under the writers' lock, so any found while holding
// it were left by a writer that was killed.
void apagarRestos(const QString &ficheiro) {
    const QFileInfo info(ficheiro);
    QDir pasta = info.absoluteDir();
    const QStringList restos =
        pasta.entryList({info.fileName() + QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
    for (const QString &resto : restos)
        pasta.remove(resto);
}

// A whole decimal number that fits 32 bits, signed or as the unsigned bits.
std::optional<std::int32_t> inteiro32(const QString &texto) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!numero.match(texto).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = texto.toLongLong(&ok);
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The size of a text value as a string stored with its terminator, two bytes
// a character: a value of at most four bytes that is not a number has the
// wrong type, a longer one cannot be read as a 32-bit integer at all.
qsizetype bytesDeTexto(const QString &texto) {
    return (texto.size() + 1) * 2;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::doUtilizador(Access access, AvisoDeEspera) {
    return std::make_unique<IniStore>(access);
}

IniStore::IniStore(Access access) : access_(access) {}

// Writes still staged when the registry goes were abandoned by an error: they
// are dropped, never committed.
IniStore::~IniStore() = default;

QString IniStore::ficheiro() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + Organizacao + QLatin1Char('/') + Aplicacao + QStringLiteral(".conf");
}

bool IniStore::KeyExists(const QString &caminho) const {
    return eAChave(caminho) && QFileInfo(ficheiro()).isFile();
}

bool IniStore::OpenKey(const QString &caminho, bool criar) {
    CloseKey();
    if (!eAChave(caminho))
        return false;
    const QString f = ficheiro();
    const QFileInfo info(f);
    if (!info.exists()) {
        if (!criar || !QDir().mkpath(info.absolutePath()))
            return false;
    }
    if (access_ == Access::Write) {
        // One writer at a time, from the read of the stored values to the
        // replacement of the file, across every copy of the program.
        trinco_ = std::make_unique<QLockFile>(f + QStringLiteral(".lock-totais"));
        // A lock left by a dead process is taken over at once when its owner
        // can be told; one killed before it wrote its owner is stale after
        // this long, far beyond the few milliseconds a write holds it.
        trinco_->setStaleLockTime(5000);
        if (!trinco_->tryLock(15000)) {
            trinco_.reset();
            return false;
        }
        apagarRestos(f);
    }
    criada_ = !QFileInfo(f).exists();
    if (criada_) {
        // A writer's key appears with its values, at the commit; a reader's
        // is made empty now, as a key created again before a read is.
        if (access_ == Access::Read) {
            QFile novo(f);
            if (!novo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return false;
        }
    } else if (!QFileInfo(f).isFile()) {
        trinco_.reset();
        return false;
    }
    valores_ = lerFicheiro(f);
    aberta_ = true;
    return true;
}

QString IniStore::nomeGuardado(const QString &nome) const {
    // Prefer the exact name; otherwise the first stored name equal but for case.
    if (valores_.contains(nome))
        return nome;
    for (auto it = valores_.cbegin(); it != valores_.cend(); ++it) {
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

std::int32_t IniStore::ReadInteger(const QString &nome) const {
    if (!aberta_)
        throw KeyValueStore::falhaLer(nome);
    const QString guardado = nomeGuardado(nome);
    if (guardado.isEmpty())
        throw KeyValueStore::falhaLer(nome);
    const QVariant valor = valores_.value(guardado);
    QString texto;
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        texto = valor.toString();
        break;
    case QMetaType::QStringList:
        texto = valor.toStringList().join(QLatin1Char(','));
        break;
    default:
        throw KeyValueStore::falhaLer(nome);
    }
    if (const auto n = inteiro32(texto))
        return *n;
    if (bytesDeTexto(texto) <= 4)
        throw KeyValueStore::tipoInvalido(nome);
    throw KeyValueStore::falhaLer(nome);
}

void IniStore::WriteInteger(const QString &nome, std::int32_t valor) {
    if (!aberta_ || access_ != Access::Write)
        throw KeyValueStore::falhaEscrever(nome);
    if (primeiraEscrita_.isEmpty())
        primeiraEscrita_ = nome;
    // A value stored under another case of the name is that same value.
    const QString guardado = nomeGuardado(nome);
    escritas_.insert(guardado.isEmpty() ? nome : guardado, valor);
}

void IniStore::CloseKey() {
    if (!aberta_)
        return;
    aberta_ = false;
    const QVariantMap escritas = std::exchange(escritas_, QVariantMap());
    const QString primeira = std::exchange(primeiraEscrita_, QString());
    const bool gravou = escritas.isEmpty() || gravar(escritas);
    trinco_.reset();
    valores_.clear();
    if (!gravou)
        throw KeyValueStore::falhaEscrever(primeira);
}

// Writes the key's values with the staged ones into a new file beside the old
// one, then puts it in the old one's place in one rename.
bool IniStore::gravar(const QVariantMap &escritas) {
    const QString f = ficheiro();
    const QString novo = nomeTemporario(QFileInfo(f).absolutePath(), QFileInfo(f).fileName());
    {
        QSettings s(novo, QSettings::IniFormat);
        for (auto it = valores_.cbegin(); it != valores_.cend(); ++it) {
            const bool substituido =
                std::any_of(escritas.keyBegin(), escritas.keyEnd(), [&](const QString &nome) {
                    return nome.compare(it.key(), Qt::CaseInsensitive) == 0;
                });
            if (!substituido)
                s.setValue(it.key(), it.value());
        }
        for (auto it = escritas.cbegin(); it != escritas.cend(); ++it)
            s.setValue(it.key(), it.value().toInt());
        s.sync();
        if (s.status() != QSettings::NoError) {
            QFile::remove(novo);
            return false;
        }
    }
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(f).constData()) != 0) {
        QFile::remove(novo);
        return false;
    }
    return true;
}

} // namespace mv
