// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The score store's registry key for the tests of one process, under
// HKEY_CURRENT_USER of the Wine prefix (or the Windows user) that runs them:
// the tests work on the real key, which they delete, write and block.

#include "registry_store.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <optional>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace mv::teste {

class PastaDeConfiguracao {
public:
    PastaDeConfiguracao() { apagarTudo(); }
    ~PastaDeConfiguracao() { apagarTudo(); }
    PastaDeConfiguracao(const PastaDeConfiguracao &) = delete;
    PastaDeConfiguracao &operator=(const PastaDeConfiguracao &) = delete;

    // The whole Software\Morvik tree, blocked or not.
    void apagarTudo() const { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvik"); }

    bool existe() const {
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryStore::caminhoDaChave(), 0, KEY_READ, &k) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(k);
        return true;
    }

    // Makes the key from the INI text the store keeps on Linux: under
    // [General], a whole number that fits 32 bits becomes a REG_DWORD and any
    // other text a REG_SZ; another section becomes a key below.
    void escrever(const QByteArray &ini) const {
        apagarTudo();
        const HKEY chave = abrir(RegistryStore::caminhoDaChave());
        HKEY seccao = chave;
        static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,10}$"));
        const QStringList linhas = QString::fromUtf8(ini).split(QLatin1Char('\n'));
        for (const QString &linha : linhas) {
            if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
                const QString nome = linha.mid(1, linha.size() - 2);
                if (seccao != chave)
                    RegCloseKey(seccao);
                seccao = nome == QLatin1String("General")
                             ? chave
                             : abrir(QString::fromWCharArray(RegistryStore::caminhoDaChave()) +
                                     QLatin1Char('\\') + nome);
                continue;
            }
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            if (igual <= 0)
                continue;
            const QString nome = linha.left(igual);
            QString texto = linha.mid(igual + 1);
            if (texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"'))
                texto = texto.mid(1, texto.size() - 2);
            bool cabe = false;
            const qint64 n = texto.toLongLong(&cabe);
            if (numero.match(texto).hasMatch() && cabe && n >= -2147483648LL && n <= 4294967295LL)
                gravarCru(seccao, nome, REG_DWORD, dword(static_cast<std::uint32_t>(n)));
            else
                gravarCru(seccao, nome, REG_SZ, textoCru(texto));
        }
        if (seccao != chave)
            RegCloseKey(seccao);
        RegCloseKey(chave);
    }

    // A value as the registry holds it, whatever its type and size.
    void gravar(const QString &nome, DWORD tipo, const QByteArray &dados) const {
        const HKEY chave = abrir(RegistryStore::caminhoDaChave());
        gravarCru(chave, nome, tipo, dados);
        RegCloseKey(chave);
    }

    // What a value whose name is exactly nome holds, as text: a REG_DWORD as
    // its signed number, a REG_SZ as its text; nothing when there is no such
    // value.
    std::optional<QString> valor(const QString &nome) const {
        for (const Valor &v : valores()) {
            if (v.nome != nome)
                continue;
            if (v.tipo == REG_DWORD && v.dados.size() == 4)
                return QString::number(qFromLittleEndian<qint32>(v.dados.constData()));
            if (v.tipo == REG_SZ) {
                QString texto(reinterpret_cast<const QChar *>(v.dados.constData()),
                              v.dados.size() / 2);
                while (texto.endsWith(QChar(0)))
                    texto.chop(1);
                return texto;
            }
            return QStringLiteral("type %1: %2")
                .arg(v.tipo)
                .arg(QString::fromLatin1(v.dados.toHex()));
        }
        return std::nullopt;
    }

    struct Valor {
        QString nome;
        DWORD tipo;
        QByteArray dados;
    };

    // Every value of the key, in the registry's order.
    std::vector<Valor> valores() const {
        std::vector<Valor> lista;
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryStore::caminhoDaChave(), 0, KEY_READ, &k) !=
            ERROR_SUCCESS)
            return lista;
        for (DWORD i = 0;; ++i) {
            wchar_t nome[256];
            DWORD tamanhoNome = 256, tipo = 0, tamanho = 0;
            if (RegEnumValueW(k, i, nome, &tamanhoNome, nullptr, &tipo, nullptr, &tamanho) !=
                ERROR_SUCCESS)
                break;
            QByteArray dados(qsizetype(tamanho), '\0');
            tamanhoNome = 256;
            RegEnumValueW(k, i, nome, &tamanhoNome, nullptr, &tipo,
                          reinterpret_cast<BYTE *>(dados.data()), &tamanho);
            lista.push_back({QString::fromWCharArray(nome, int(tamanhoNome)), tipo, dados});
        }
        RegCloseKey(k);
        return lista;
    }

    // Makes the key impossible to create or write, for any user: its parent
    // is made volatile, and a volatile key may hold no persistent key.
    void bloquear() const {
        apagarTudo();
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Morvik", 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
            qFatal("cannot block the store key");
        RegCloseKey(k);
    }

    static QByteArray dword(std::uint32_t v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    // A string as REG_SZ holds it: UTF-16 with its terminator.
    static QByteArray textoCru(const QString &texto) {
        return QByteArray(reinterpret_cast<const char *>(texto.utf16()), (texto.size() + 1) * 2);
    }

private:
    static HKEY abrir(const QString &caminho) {
        return abrir(reinterpret_cast<const wchar_t *>(caminho.utf16()));
    }
    static HKEY abrir(const wchar_t *caminho) {
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, caminho, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
            qFatal("cannot make the store key");
        return k;
    }
    static void gravarCru(HKEY chave, const QString &nome, DWORD tipo, const QByteArray &dados) {
        if (RegSetValueExW(chave, reinterpret_cast<const wchar_t *>(nome.utf16()), 0, tipo,
                           reinterpret_cast<const BYTE *>(dados.constData()),
                           DWORD(dados.size())) != ERROR_SUCCESS)
            qFatal("cannot write a value of the store key");
    }
};

} // namespace mv::teste
