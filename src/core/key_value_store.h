#pragma once

#include "erro.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace mv {

// The current user's key/value store, as the score store uses it: one key,
// Software\Morvik\Morvik Vexilaris2, holding 32-bit integer values. Each
// platform has one implementation, chosen by the build: on Linux an INI file
// (ini_store.h); on Windows the registry key of that name under
// HKEY_CURRENT_USER.
//
// Every implementation guarantees:
// - Paths: only that key exists for the store. The path matches without
//   regard to case, with or without its final backslash; any other path
//   neither exists nor opens.
// - Freshness: OpenKey reads what the store holds at that moment, never a
//   copy cached by this process, and leaves no file behind that could outlive
//   the process.
// - Names match without regard to case; when several stored names match, the
//   exact one wins, otherwise the first in UTF-16 code-unit order. A value
//   stored under another case of a name is that value, for reading and
//   writing alike. A value is the 32 bits of the integer: a stored 4294967295
//   reads as -1.
// - Writers: OpenKey with Access::Write takes the writers' lock before it
//   reads, and holds it until CloseKey or destruction, so that from that read
//   to the commit no other writer, in this process or another, runs. The
//   system releases the lock when its holder dies, whatever is left on disk.
//   A live holder is waited for at most about 15 s; the wait aviso is called
//   with true when the wait starts and false when it ends, so the window can
//   show that it is busy. A writer whose store cannot be read whole, or may
//   not be written, gets no key: nothing it does changes the store.
// - Commit: CloseKey stores every value written since OpenKey in one step,
//   all or nothing, and keeps everything else in the store as it was. A
//   failed commit changes nothing and raises the write message for the first
//   value written. Destroying the object without CloseKey drops its writes.
// - Failures raise Erro with one of the three messages below; KeyExists and
//   OpenKey never raise, OpenKey reports only by its result.
//
// Over the Windows registry these map to: values of type REG_DWORD; a value of
// another type with at most four bytes of data is tipoInvalido, a longer one
// falhaLer; criouChave is RegCreateKeyEx's REG_CREATED_NEW_KEY; the writers'
// lock a named mutex, whose abandonment by a dead holder counts as taken; and
// a commit that writes value by value puts back the values it already wrote
// when a later one fails.
class KeyValueStore {
public:
    enum class Access { Read, Write };
    using AvisoDeEspera = std::function<void(bool aEsperar)>;

    // The store of the user who runs the program, with the given access.
    static std::unique_ptr<KeyValueStore> doUtilizador(Access access,
                                                       AvisoDeEspera aviso = AvisoDeEspera());

    virtual ~KeyValueStore() = default;

    // The rights the next OpenKey asks for.
    virtual void setAccess(Access access) = 0;

    virtual bool KeyExists(const QString &caminho) const = 0;
    // Opens the key, first creating it when it is missing and criar is true.
    virtual bool OpenKey(const QString &caminho, bool criar) = 0;
    virtual std::int32_t ReadInteger(const QString &nome) const = 0;
    // Creates the value or replaces it, whatever its type was, as a 32-bit
    // integer; it is stored by CloseKey.
    virtual void WriteInteger(const QString &nome, std::int32_t valor) = 0;
    virtual void CloseKey() = 0;

    // Whether the key did not exist when the last OpenKey took it.
    virtual bool criouChave() const = 0;

    // A read finds no such value, or more than four bytes of data, or no key open.
    static Erro falhaLer(const QString &nome) {
        return Erro(QStringLiteral("Failed to get data for '%1'").arg(nome));
    }
    // A read finds four bytes of data or fewer, of another type than the integer.
    static Erro tipoInvalido(const QString &nome) {
        return Erro(QStringLiteral("Invalid data type for '%1'").arg(nome));
    }
    // A write is refused: no key open for writing, or a commit that failed.
    static Erro falhaEscrever(const QString &nome) {
        return Erro(QStringLiteral("Failed to set data for '%1'").arg(nome));
    }

    // The one key the program uses, as its operations name it.
    static bool eAChave(const QString &caminho);
};

} // namespace mv
