#include "ini_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

namespace {

// Far beyond the few milliseconds a write holds the lock.
constexpr std::chrono::seconds EsperaMaxima(15);

QString casa() {
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (home.startsWith(QLatin1Char('/')))
        return home;
    passwd entrada{};
    passwd *achada = nullptr;
    char memoria[4096];
    if (::getpwuid_r(::getuid(), &entrada, memoria, sizeof memoria, &achada) == 0 && achada &&
        achada->pw_dir[0] == '/')
        return QFile::decodeName(achada->pw_dir);
    return QDir::rootPath();
}

// The base folder of the user's configuration. A relative or empty
// XDG_CONFIG_HOME is not a base folder, so it is ignored: the totals never
// depend on where the program was started.
QString pastaDeConfiguracao() {
    const QString xdg = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    return casa() + QStringLiteral("/.config");
}

QByteArray pastaDe(const QByteArray &caminho) {
    const qsizetype barra = caminho.lastIndexOf('/');
    return barra > 0 ? caminho.left(barra) : QByteArray(barra == 0 ? "/" : ".");
}

// The file a path names once its symbolic links are followed, whether or not
// that file exists yet; empty when the links go round in a loop.
QByteArray seguirLigacoes(QByteArray caminho) {
    for (int ligacoes = 0; ligacoes < 40; ++ligacoes) {
        struct stat st {};
        if (::lstat(caminho.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return caminho;
        QByteArray alvo(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
        const ssize_t n = ::readlink(caminho.constData(), alvo.data(), alvo.size());
        if (n < 0 || n >= alvo.size())
            return caminho; // changed meanwhile: opening it tells what it is
        alvo.truncate(n);
        caminho = alvo.startsWith('/') ? alvo : pastaDe(caminho) + '/' + alvo;
    }
    return QByteArray();
}

// Reads an open file whole; false on any error.
bool lerTudo(int fd, QByteArray &bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    bytes.clear();
    bytes.reserve(st.st_size);
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes.append(bloco, n);
    }
}

bool escreverTudo(int fd, const QByteArray &bytes) {
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

const int Abertura = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// New files beside the store are made only under the writers' lock, so any
// found while holding it were left by a writer that was killed.
QByteArray nomeNovo(const QByteArray &destino) {
    static std::atomic<unsigned> contador{0};
    return destino + '.' + QByteArray::number(::getpid()) + '.' + QByteArray::number(++contador) +
           ".tmp";
}

void apagarRestos(const QByteArray &destino) {
    const QString caminho = QFile::decodeName(destino);
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    QDir pasta(caminho.left(barra));
    const QString nome = caminho.mid(barra + 1);
    const QRegularExpression resto(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(nome) + QStringLiteral("\\.[0-9]+\\.[0-9]+\\.tmp(\\..*)?")));
    const QStringList achados =
        pasta.entryList({nome + QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
    for (const QString &achado : achados) {
        if (resto.match(achado).hasMatch())
            pasta.remove(achado);
    }
}

// Gives the new file the old one's owner, group and permission bits, as far
// as this user may: root may give it away, anyone may keep a group they belong
// to. A group that cannot be kept loses its rights rather than hand them to
// another group.
bool manterDono(int fd, const IniStore::Dono &dono) {
    unsigned modo = dono.modo;
    if (dono.utilizador != ::geteuid() || dono.grupo != ::getegid()) {
        if (::fchown(fd, dono.utilizador, dono.grupo) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), dono.grupo) != 0)
            modo &= ~070u;
    }
    return ::fchmod(fd, modo) == 0;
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

std::unique_ptr<KeyValueStore> KeyValueStore::doUtilizador(Access access, AvisoDeEspera aviso) {
    return std::make_unique<IniStore>(access, std::move(aviso));
}

IniStore::IniStore(Access access, AvisoDeEspera aviso)
    : access_(access), aviso_(std::move(aviso)) {}

QString IniStore::ficheiro() {
    return pastaDeConfiguracao() + QStringLiteral("/Morvik/Morvik Vexilaris2.conf");
}

bool IniStore::KeyExists(const QString &caminho) const {
    struct stat st {};
    return eAChave(caminho) && ::stat(QFile::encodeName(ficheiro()).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

bool IniStore::OpenKey(const QString &caminho, bool criar) {
    CloseKey();
    criada_ = false;
    dono_.reset();
    if (!eAChave(caminho))
        return false;
    const QString pasta = QFileInfo(ficheiro()).absolutePath();
    if (!QFileInfo(pasta).isDir() && (!criar || !QDir().mkpath(pasta)))
        return false;
    const bool aberta = access_ == Access::Write ? abrirParaEscrever(criar) : abrirParaLer(criar);
    if (!aberta)
        largar();
    aberta_ = aberta;
    return aberta;
}

bool IniStore::abrirParaLer(bool criar) {
    destino_ = seguirLigacoes(QFile::encodeName(ficheiro()));
    if (destino_.isEmpty())
        return false;
    int fd = ::open(destino_.constData(), O_RDONLY | Abertura);
    if (fd < 0 && errno == ENOENT && criar) {
        // A key opened with creation allowed is made, empty, when missing.
        fd = ::open(destino_.constData(), O_WRONLY | O_CREAT | O_EXCL | Abertura, 0666);
        if (fd >= 0) {
            ::close(fd);
            criada_ = true;
            texto_ = IniText();
            return true;
        }
        fd = ::open(destino_.constData(), O_RDONLY | Abertura);
    }
    if (fd < 0)
        return false;
    QByteArray bytes;
    const bool lido = lerTudo(fd, bytes);
    ::close(fd);
    texto_ = IniText(std::move(bytes));
    return lido;
}

bool IniStore::abrirParaEscrever(bool criar) {
    const QByteArray f = QFile::encodeName(ficheiro());
    // One writer at a time, from the read of the stored values to the
    // replacement of the file, across every copy of the program.
    if (!trinco_.tomar(f, EsperaMaxima, aviso_))
        return false;
    destino_ = seguirLigacoes(f);
    if (destino_.isEmpty())
        return false;
    apagarRestos(destino_);
    // Opened for writing too, so a file this user may not write is refused
    // now, before anything is made.
    const int fd = ::open(destino_.constData(), O_RDWR | Abertura);
    if (fd < 0) {
        if (errno != ENOENT || !criar)
            return false;
        // The key appears with its values, at the commit.
        criada_ = true;
        texto_ = IniText();
        return true;
    }
    QByteArray bytes;
    struct stat st {};
    const bool lido = lerTudo(fd, bytes) && ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!lido)
        return false; // what cannot be read whole is never replaced
    texto_ = IniText(std::move(bytes));
    dono_ = Dono{st.st_mode & 07777u, st.st_uid, st.st_gid};
    return true;
}

std::int32_t IniStore::ReadInteger(const QString &nome) const {
    if (!aberta_)
        throw falhaLer(nome);
    const auto guardado = texto_.nomeGuardado(nome);
    const auto valor = guardado ? texto_.valor(*guardado) : std::nullopt;
    if (!valor || !valor->eTexto)
        throw falhaLer(nome);
    if (const auto n = inteiro32(valor->texto))
        return *n;
    if (bytesDeTexto(valor->texto) <= 4)
        throw tipoInvalido(nome);
    throw falhaLer(nome);
}

void IniStore::WriteInteger(const QString &nome, std::int32_t valor) {
    if (!aberta_ || access_ != Access::Write)
        throw falhaEscrever(nome);
    if (primeiraEscrita_.isEmpty())
        primeiraEscrita_ = nome;
    // A value stored under another case of the name is that same value.
    escritas_.emplace_back(texto_.nomeGuardado(nome).value_or(nome), valor);
}

void IniStore::CloseKey() {
    if (!aberta_)
        return;
    const bool gravou = escritas_.empty() || gravar();
    const QString primeira = primeiraEscrita_;
    largar();
    if (!gravou)
        throw falhaEscrever(primeira);
}

void IniStore::largar() {
    aberta_ = false;
    escritas_.clear();
    primeiraEscrita_.clear();
    texto_ = IniText();
    trinco_.largar();
}

// Writes the key's file anew with the staged values beside the old one, then
// puts it in the old one's place in one rename.
bool IniStore::gravar() {
    IniText novo = texto_;
    for (const auto &[nome, valor] : escritas_) {
        if (!novo.definir(nome, valor))
            return false;
    }
    const QByteArray temporario = nomeNovo(destino_);
    // A new file gets the permissions the user's umask gives; a rewrite those
    // of the file it replaces, set below whatever the umask.
    const int fd = ::open(temporario.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | Abertura, dono_ ? 0600 : 0666);
    if (fd < 0)
        return false;
    bool ok = escreverTudo(fd, novo.bytes());
    if (ok && dono_)
        ok = manterDono(fd, *dono_);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporario.constData(), destino_.constData()) == 0;
    if (!ok) {
        ::unlink(temporario.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const int pasta = ::open(pastaDe(destino_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return true;
}

} // namespace mv
