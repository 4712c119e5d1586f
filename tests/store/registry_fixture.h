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

#include "windows_api.h"

namespace mv::test {

class StoreFixture {
public:
    // The two values are written one after the other.
    static constexpr bool BothInOneStep = false;
    // Writers killed at random in the old-or-new test: Wine starts processes slowly.
    static constexpr int Kills = 40;

    StoreFixture() { removeAll(); }
    ~StoreFixture() { removeAll(); }
    StoreFixture(const StoreFixture &) = delete;
    StoreFixture &operator=(const StoreFixture &) = delete;

    // The whole Software\Morvik tree, blocked or not.
    void removeAll() const { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvik"); }

    bool exists() const {
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryStore::keyPath(), 0, KEY_READ, &k) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(k);
        return true;
    }

    // Makes the key from the INI text the store keeps on Linux: under
    // [General], a whole number that fits 32 bits becomes a REG_DWORD and any
    // other text a REG_SZ; another section becomes a key below.
    void write(const QByteArray &ini) const {
        removeAll();
        const HKEY key = openStore(RegistryStore::keyPath());
        HKEY section = key;
        static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,10}$"));
        const QStringList rows = QString::fromUtf8(ini).split(QLatin1Char('\n'));
        for (const QString &row : rows) {
            if (row.startsWith(QLatin1Char('[')) && row.endsWith(QLatin1Char(']'))) {
                const QString name = row.mid(1, row.size() - 2);
                if (section != key)
                    RegCloseKey(section);
                section = name == QLatin1String("General")
                              ? key
                              : openStore(QString::fromWCharArray(RegistryStore::keyPath()) +
                                          QLatin1Char('\\') + name);
                continue;
            }
            const qsizetype equals = row.indexOf(QLatin1Char('='));
            if (equals <= 0)
                continue;
            const QString name = row.left(equals);
            QString text = row.mid(equals + 1);
            if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
                text = text.mid(1, text.size() - 2);
            bool fits = false;
            const qint64 n = text.toLongLong(&fits);
            if (number.match(text).hasMatch() && fits && n >= -2147483648LL && n <= 4294967295LL)
                writeRaw(section, name, REG_DWORD, dword(static_cast<std::uint32_t>(n)));
            else
                writeRaw(section, name, REG_SZ, rawText(text));
        }
        if (section != key)
            RegCloseKey(section);
        RegCloseKey(key);
    }

    // A value as the registry holds it, whatever its type and size.
    void commit(const QString &name, DWORD type, const QByteArray &data) const {
        const HKEY key = openStore(RegistryStore::keyPath());
        writeRaw(key, name, type, data);
        RegCloseKey(key);
    }

    // What a value whose name is exactly name holds, as text: a REG_DWORD as
    // its signed number, a REG_SZ as its text; nothing when there is no such
    // value.
    std::optional<QString> value(const QString &name) const {
        for (const Value &v : values()) {
            if (v.name != name)
                continue;
            if (v.type == REG_DWORD && v.data.size() == 4)
                return QString::number(qFromLittleEndian<qint32>(v.data.constData()));
            if (v.type == REG_SZ) {
                QString text(reinterpret_cast<const QChar *>(v.data.constData()),
                             v.data.size() / 2);
                while (text.endsWith(QChar(0)))
                    text.chop(1);
                return text;
            }
            return QStringLiteral("type %1: %2")
                .arg(v.type)
                .arg(QString::fromLatin1(v.data.toHex()));
        }
        return std::nullopt;
    }

    struct Value {
        QString name;
        DWORD type;
        QByteArray data;
    };

    // Every value of the key, in the registry's order.
    std::vector<Value> values() const {
        std::vector<Value> list;
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryStore::keyPath(), 0, KEY_READ, &k) !=
            ERROR_SUCCESS)
            return list;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD nameSize = 256, type = 0, size = 0;
            if (RegEnumValueW(k, i, name, &nameSize, nullptr, &type, nullptr, &size) !=
                ERROR_SUCCESS)
                break;
            QByteArray data(qsizetype(size), '\0');
            nameSize = 256;
            RegEnumValueW(k, i, name, &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE *>(data.data()), &size);
            list.push_back({QString::fromWCharArray(name, int(nameSize)), type, data});
        }
        RegCloseKey(k);
        return list;
    }

    // Makes the key impossible to create or write, for any user: its parent
    // is made volatile, and a volatile key may hold no persistent key.
    void block() const {
        removeAll();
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
    static QByteArray rawText(const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * 2);
    }

private:
    static HKEY openStore(const QString &path) {
        return openStore(reinterpret_cast<const wchar_t *>(path.utf16()));
    }
    static HKEY openStore(const wchar_t *path) {
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
            qFatal("cannot make the store key");
        return k;
    }
    static void writeRaw(HKEY key, const QString &name, DWORD type, const QByteArray &data) {
        if (RegSetValueExW(key, reinterpret_cast<const wchar_t *>(name.utf16()), 0, type,
                           reinterpret_cast<const BYTE *>(data.constData()),
                           DWORD(data.size())) != ERROR_SUCCESS)
            qFatal("cannot write a value of the store key");
    }
};

} // namespace mv::test
