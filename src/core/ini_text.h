#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace mv {

// The text of an INI file in the format QSettings reads and writes: what the
// top-level values (those of [General]) hold, and edits of them that keep
// every other byte of the file, other sections and comments included.
//
// Lines, sections, keys and values are read by QSettings' rules: quotes may
// span lines, a backslash escapes the next character, ';' starts a comment,
// keys carry %-escapes, a value with commas outside quotes is a list, and a
// value such as @ByteArray(...) is not text. Of duplicate keys the last wins.
class IniText {
public:
    // A stored value: its text (a list as its items joined by commas) when it
    // is text, or only the fact that it is something else.
    struct Valor {
        bool eTexto = false;
        QString texto;
    };

    explicit IniText(QByteArray bytes = QByteArray());

    const QByteArray &bytes() const { return bytes_; }

    // The stored name that `nome` stands for: the name itself when stored,
    // otherwise the first stored name, in UTF-16 code-unit order, equal to it
    // but for case.
    std::optional<QString> nomeGuardado(const QString &nome) const;

    // The value stored under exactly this name.
    std::optional<Valor> valor(const QString &nome) const;

    // Stores `valor` as decimal text under exactly this name: in place of the
    // value's text when the name is stored, or on a new line of [General].
    // A new name must be plain (letters, digits, '_', '-', '.'). Returns
    // false, changing nothing, when the edit cannot be made.
    bool definir(const QString &nome, std::int32_t valor);

private:
    // Where a value's text lies in the bytes.
    struct Lugar {
        qsizetype inicio;
        qsizetype fim;
    };

    void analisar();
    bool inserir(qsizetype posicao, const QByteArray &texto, const QString &nome,
                 std::int32_t valor);

    QByteArray bytes_;
    QMap<QString, Lugar> valores_;
    qsizetype inicio_ = 0;      // past a byte-order mark
    qsizetype fimDoGeral_ = -1; // end of the [General] section that opens the file, if it does
};

} // namespace mv
