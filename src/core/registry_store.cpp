// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "registry_store.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace mv {

namespace {

constexpr wchar_t Caminho[] = L"Software\\Morvik\\Morvik Vexilaris2";
// Per session, as the key is per user; the system releases it when its holder dies.
constexpr wchar_t NomeDoTrinco[] = L"Local\\Morvik Vexilaris2 totals";
constexpr DWORD EsperaMaxima = 15000;

HKEY hkey(void *chave) {
    return static_cast<HKEY>(chave);
}

const wchar_t *largo(const QString &texto) {
    return reinterpret_cast<const wchar_t *>(texto.utf16());
}

// The writers' lock. A named mutex keeps out the other processes, but its owner
// is a thread and it is recursive there, so writers of this process also take
// turns on a flag of their own first.
class Trinco {
public:
    static Trinco &doProcesso() {
        static Trinco trinco;
        return trinco;
    }

    bool tomar(const KeyValueStore::AvisoDeEspera &aviso) {
        const auto limite =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(EsperaMaxima);
        bool avisado = false;
        const auto avisar = [&](bool aEsperar) {
            if (aviso && avisado != aEsperar) {
                avisado = aEsperar;
                aviso(aEsperar);
            }
        };
        std::unique_lock<std::mutex> guarda(mutex_);
        if (ocupado_) {
            avisar(true);
            if (!livre_.wait_until(guarda, limite, [this] { return !ocupado_; })) {
                avisar(false);
                return false;
            }
        }
        ocupado_ = true;
        guarda.unlock();

        HANDLE m = CreateMutexW(nullptr, FALSE, NomeDoTrinco);
        DWORD r = m ? WaitForSingleObject(m, 0) : WAIT_FAILED;
        if (r == WAIT_TIMEOUT) {
            avisar(true);
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            r = WaitForSingleObject(m, static_cast<DWORD>(std::max<long long>(0, resta.count())));
        }
        avisar(false);
        // WAIT_ABANDONED: the last holder died holding it; the lock is ours all the same.
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
            mutexDoSistema_ = m;
            return true;
        }
        if (m)
            CloseHandle(m);
        soltarNoProcesso();
        return false;
    }

    void soltar() {
        ReleaseMutex(mutexDoSistema_);
        CloseHandle(mutexDoSistema_);
        mutexDoSistema_ = nullptr;
        soltarNoProcesso();
    }

private:
    void soltarNoProcesso() {
        {
            const std::lock_guard<std::mutex> guarda(mutex_);
            ocupado_ = false;
        }
        livre_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable livre_;
    bool ocupado_ = false;
    HANDLE mutexDoSistema_ = nullptr;
};

// A value as the registry holds it, kept to be put back.
struct ValorGuardado {
    DWORD tipo = REG_NONE;
    std::vector<BYTE> dados;
};

std::optional<ValorGuardado> lerCru(HKEY chave, const QString &nome) {
    ValorGuardado v;
    DWORD tamanho = 0;
    if (RegQueryValueExW(chave, largo(nome), nullptr, &v.tipo, nullptr, &tamanho) != ERROR_SUCCESS)
        return std::nullopt;
    v.dados.resize(tamanho);
    if (RegQueryValueExW(chave, largo(nome), nullptr, &v.tipo, v.dados.data(), &tamanho) !=
        ERROR_SUCCESS)
        return std::nullopt;
    v.dados.resize(tamanho);
    return v;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::doUtilizador(Access access, AvisoDeEspera aviso) {
    return std::make_unique<RegistryStore>(access, std::move(aviso));
}

const wchar_t *RegistryStore::caminhoDaChave() {
    return Caminho;
}

RegistryStore::RegistryStore(Access access, AvisoDeEspera aviso)
    : access_(access), aviso_(std::move(aviso)) {}

// Writes still staged were abandoned by an error: they are dropped.
RegistryStore::~RegistryStore() {
    fechar();
}

bool RegistryStore::KeyExists(const QString &caminho) const {
    if (!eAChave(caminho))
        return false;
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Caminho, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

bool RegistryStore::OpenKey(const QString &caminho, bool criar) {
    CloseKey();
    criada_ = false;
    if (!eAChave(caminho))
        return false;
    const bool escrever = access_ == Access::Write;
    if (escrever) {
        if (!Trinco::doProcesso().tomar(aviso_))
            return false;
        trancada_ = true;
    }
    const REGSAM direitos = escrever ? KEY_READ | KEY_WRITE : KEY_READ;
    HKEY k = nullptr;
    LONG r;
    if (criar) {
        DWORD disposicao = 0;
        r = RegCreateKeyExW(HKEY_CURRENT_USER, Caminho, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            direitos, nullptr, &k, &disposicao);
        criada_ = r == ERROR_SUCCESS && disposicao == REG_CREATED_NEW_KEY;
    } else {
        r = RegOpenKeyExW(HKEY_CURRENT_USER, Caminho, 0, direitos, &k);
    }
    if (r != ERROR_SUCCESS) {
        fechar();
        return false;
    }
    chave_ = k;
    return true;
}

std::int32_t RegistryStore::ReadInteger(const QString &nome) const {
    if (!chave_)
        throw falhaLer(nome);
    DWORD tipo = REG_NONE;
    BYTE dados[4] = {};
    DWORD tamanho = sizeof dados;
    // More than four bytes gives ERROR_MORE_DATA; a missing value, its own error.
    if (RegQueryValueExW(hkey(chave_), largo(nome), nullptr, &tipo, dados, &tamanho) !=
        ERROR_SUCCESS)
        throw falhaLer(nome);
    if (tipo != REG_DWORD)
        throw tipoInvalido(nome);
    // A REG_DWORD of fewer than four bytes reads with its missing high bytes as 0.
    const std::uint32_t bits = std::uint32_t(dados[0]) | std::uint32_t(dados[1]) << 8 |
                               std::uint32_t(dados[2]) << 16 | std::uint32_t(dados[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

void RegistryStore::WriteInteger(const QString &nome, std::int32_t valor) {
    if (!chave_ || access_ != Access::Write)
        throw falhaEscrever(nome);
    // The registry matches names without regard to case: so do the staged writes.
    for (Escrita &e : escritas_) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            e.valor = valor;
            return;
        }
    }
    escritas_.push_back({nome, valor});
}

void RegistryStore::CloseKey() {
    if (!chave_)
        return;
    const bool gravou = escritas_.empty() || gravar();
    const QString primeira = escritas_.empty() ? QString() : escritas_.front().nome;
    fechar();
    if (!gravou)
        throw falhaEscrever(primeira);
}

// Writes the staged values one by one; when one fails, the values already
// written get back what they held, so a failed commit leaves the key as it was.
bool RegistryStore::gravar() {
    std::vector<std::pair<QString, std::optional<ValorGuardado>>> anteriores;
    for (const Escrita &e : escritas_) {
        std::optional<ValorGuardado> anterior = lerCru(hkey(chave_), e.nome);
        const DWORD bits = static_cast<DWORD>(static_cast<std::uint32_t>(e.valor));
        if (RegSetValueExW(hkey(chave_), largo(e.nome), 0, REG_DWORD,
                           reinterpret_cast<const BYTE *>(&bits), sizeof bits) != ERROR_SUCCESS) {
            for (auto it = anteriores.rbegin(); it != anteriores.rend(); ++it) {
                if (it->second)
                    RegSetValueExW(hkey(chave_), largo(it->first), 0, it->second->tipo,
                                   it->second->dados.data(), DWORD(it->second->dados.size()));
                else
                    RegDeleteValueW(hkey(chave_), largo(it->first));
            }
            return false;
        }
        anteriores.emplace_back(e.nome, std::move(anterior));
    }
    return true;
}

void RegistryStore::fechar() {
    escritas_.clear();
    if (chave_) {
        RegCloseKey(hkey(chave_));
        chave_ = nullptr;
    }
    if (trancada_) {
        Trinco::doProcesso().soltar();
        trancada_ = false;
    }
}

} // namespace mv
