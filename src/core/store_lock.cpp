#include "store_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mv {

namespace {

int abrirTrinco(const QByteArray &ficheiro) {
    const QByteArray trinco = ficheiro + ".lock";
    const int sempre = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    // A new lock file is readable by everyone, so that any user who may write
    // the store can at least open it to lock it.
    int fd = ::open(trinco.constData(), O_RDWR | O_CREAT | O_EXCL | sempre, 0644);
    if (fd >= 0) {
        ::fchmod(fd, 0644);
        return fd;
    }
    fd = ::open(trinco.constData(), O_RDWR | sempre);
    if (fd < 0)
        fd = ::open(trinco.constData(), O_RDONLY | sempre);
    if (fd < 0) {
        const qsizetype barra = ficheiro.lastIndexOf('/');
        const QByteArray pasta =
            barra > 0 ? ficheiro.left(barra) : QByteArray(barra == 0 ? "/" : ".");
        fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return fd;
}

} // namespace

bool StoreLock::tomar(const QByteArray &ficheiro, std::chrono::milliseconds espera,
                      const KeyValueStore::AvisoDeEspera &aviso) {
    largar();
    const int fd = abrirTrinco(ficheiro);
    if (fd < 0)
        return false;
    const auto limite = std::chrono::steady_clock::now() + espera;
    auto pausa = std::chrono::milliseconds(1);
    bool aEsperar = false;
    bool tomado = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            tomado = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= limite)
            break;
        if (!aEsperar && aviso) {
            aEsperar = true;
            aviso(true);
        }
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, std::chrono::milliseconds(20));
    }
    if (aEsperar)
        aviso(false);
    if (!tomado) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void StoreLock::largar() {
    if (fd_ >= 0) {
        // Closing the descriptor releases the lock.
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace mv
