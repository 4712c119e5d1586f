#include "ini_text.h"

#include <QByteArrayView>
#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace mv {

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool especial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

struct Linha {
    qsizetype inicio = 0;
    qsizetype fim = 0;
    qsizetype igual = -1; // the first '=' outside quotes, or -1
};

// The next logical line from `pos`: leading blanks skipped, quotes spanning
// line ends, a backslash escaping the next character (a line end too), a ';'
// outside quotes ending the line, and one at the start making the rest of the
// physical line a comment. False at the end of the data.
bool lerLinha(QByteArrayView d, qsizetype &pos, Linha &linha) {
    const qsizetype n = d.size();
    bool aspas = false;
    linha.igual = -1;
    qsizetype inicio = pos;
    while (inicio < n && espaco(d[inicio]))
        ++inicio;
    qsizetype i = inicio;
    while (i < n) {
        const char c = d[i];
        if (!especial(c)) {
            ++i;
            continue;
        }
        ++i;
        if (c == '=') {
            if (!aspas && linha.igual == -1)
                linha.igual = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == inicio + 1) {
                ++inicio;
            } else if (!aspas) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char c1 = d[i++];
                if (i < n && ((c1 == '\n' && d[i] == '\r') || (c1 == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            aspas = !aspas;
        } else { // ';'
            if (i == inicio + 1) {
                while (i < n && d[i] != '\n' && d[i] != '\r')
                    ++i;
                while (i < n && espaco(d[i]))
                    ++i;
                inicio = i;
            } else if (!aspas) {
                --i;
                break;
            }
        }
    }
    pos = i;
    linha.inicio = inicio;
    linha.fim = i;
    return i > inicio;
}

int digitoHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A key's name: UTF-8, '\' for '/', %XX and %UXXXX escapes.
QString nomeDaChave(QByteArrayView chave) {
    const QString texto = QString::fromUtf8(chave);
    QString nome;
    nome.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\\')) {
            nome += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == texto.size() - 1) {
            nome += c;
            ++i;
            continue;
        }
        qsizetype primeiro = i + 1;
        int digitos = 2;
        if (texto[i + 1] == QLatin1Char('U')) {
            ++primeiro;
            digitos = 4;
        }
        bool ok = false;
        const ushort codigo = primeiro + digitos <= texto.size()
                                  ? QStringView(texto).sliced(primeiro, digitos).toUShort(&ok, 16)
                                  : 0;
        if (!ok) {
            nome += QLatin1Char('%');
            ++i;
            continue;
        }
        nome += QChar(codigo);
        i = primeiro + digitos;
    }
    return nome;
}

void cortarEspacosFinais(QString &s, qsizetype limite) {
    while (s.size() > limite && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t')))
        s.chop(1);
}

// A value's text with its escapes and quotes undone; true, with the items in
// `lista`, when commas outside quotes make it a list.
bool lerTextoDoValor(QByteArrayView s, QString &texto, QStringList &lista) {
    const qsizetype n = s.size();
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool eLista = false;
    bool emAspas = false;
    bool entreAspas = false;
    qsizetype i = 0;
    auto saltarEspacos = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    // An escaped number: hexadecimal after \x, octal after \0..\7.
    auto numero = [&](char16_t valor, int base) {
        for (;;) {
            const int d = i < n ? digitoHex(s[i]) : -1;
            if (d < 0 || d >= base)
                break;
            valor = static_cast<char16_t>(valor * base + d);
            ++i;
        }
        texto += QChar(valor);
        return i < n;
    };

    saltarEspacos();
    qsizetype limite = texto.size();
    bool cortar = true; // trailing blanks go, unless the text ends in an escape
    while (i < n) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= n) {
                cortar = false;
                break;
            }
            const char e = s[i++];
            static const char simples[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                              {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool feito = false;
            for (const auto &par : simples) {
                if (e == par[0]) {
                    texto += QLatin1Char(par[1]);
                    feito = true;
                    break;
                }
            }
            if (!feito && e == 'x') {
                if (i >= n) {
                    cortar = false;
                    break;
                }
                if (digitoHex(s[i]) >= 0 && !numero(0, 16)) {
                    cortar = false;
                    break;
                }
            } else if (!feito && e >= '0' && e <= '7') {
                if (!numero(static_cast<char16_t>(e - '0'), 8)) {
                    cortar = false;
                    break;
                }
            } else if (!feito && (e == '\n' || e == '\r')) {
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;
            }
            limite = texto.size();
        } else if (c == '"') {
            ++i;
            entreAspas = true;
            emAspas = !emAspas;
            if (!emAspas) {
                saltarEspacos();
                limite = texto.size();
            }
        } else if (c == ',' && !emAspas) {
            if (!entreAspas)
                cortarEspacosFinais(texto, limite);
            if (!eLista) {
                eLista = true;
                lista.clear();
            }
            lista.append(texto);
            texto.clear();
            entreAspas = false;
            ++i;
            saltarEspacos();
            limite = 0;
        } else {
            qsizetype j = i + 1;
            while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            texto += utf8(s.sliced(i, j - i));
            i = j;
        }
    }
    if (cortar && !entreAspas)
        cortarEspacosFinais(texto, limite);
    if (eLista)
        lista.append(texto);
    return eLista;
}

// How many arguments @Rect(...) and its kind hold, counted as QSettings does.
qsizetype argumentos(const QString &s, qsizetype parentese) {
    qsizetype n = 0;
    for (qsizetype i = parentese + 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char(')') || s[i] == QLatin1Char(' '))
            ++n;
    }
    return n;
}

IniText::Valor comoTexto(QString s) {
    return {true, std::move(s)};
}

// What a single value holds, by the @-prefixes QSettings writes for values
// that are not plain text.
IniText::Valor valorSimples(const QString &s) {
    const IniText::Valor outro;
    if (!s.startsWith(QLatin1Char('@')))
        return comoTexto(s);
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@ByteArray(")) || s == QLatin1String("@Invalid()"))
            return outro;
        if (s.startsWith(QLatin1String("@String(")))
            return comoTexto(s.sliced(8).chopped(1));
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool data = s.at(1) == QLatin1Char('D');
            QByteArray bytes = QStringView(s).sliced(data ? 10 : 9).toLatin1();
            QDataStream fluxo(&bytes, QIODevice::ReadOnly);
            fluxo.setVersion(data ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            fluxo >> v;
            switch (v.typeId()) {
            case QMetaType::QString:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                return comoTexto(v.toString());
            case QMetaType::QStringList:
                return comoTexto(v.toStringList().join(QLatin1Char(',')));
            default:
                return outro;
            }
        }
        if ((s.startsWith(QLatin1String("@Rect(")) && argumentos(s, 5) == 4) ||
            (s.startsWith(QLatin1String("@Size(")) && argumentos(s, 5) == 2) ||
            (s.startsWith(QLatin1String("@Point(")) && argumentos(s, 6) == 2))
            return outro;
    }
    if (s.startsWith(QLatin1String("@@")))
        return comoTexto(s.sliced(1));
    return comoTexto(s);
}

IniText::Valor valorDoTexto(QByteArrayView bruto) {
    QString s;
    QStringList lista;
    if (!lerTextoDoValor(bruto, s, lista))
        return valorSimples(s);
    // A list with an item that starts with a single '@' is a list of other
    // values, not of text.
    for (QString &item : lista) {
        if (item.startsWith(QLatin1Char('@'))) {
            if (!item.startsWith(QLatin1String("@@")))
                return IniText::Valor();
            item.remove(0, 1);
        }
    }
    return comoTexto(lista.join(QLatin1Char(',')));
}

bool nomeSimples(const QString &nome) {
    if (nome.isEmpty())
        return false;
    for (const QChar c : nome) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
              c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

IniText::IniText(QByteArray bytes) : bytes_(std::move(bytes)) {
    analisar();
}

void IniText::analisar() {
    valores_.clear();
    fimDoGeral_ = -1;
    const QByteArrayView d(bytes_);
    inicio_ = d.startsWith("\xef\xbb\xbf") ? 3 : 0;
    qsizetype pos = inicio_;
    bool geral = true; // lines before any section header are [General]'s
    // New values go at the end of the [General] section the file opens with;
    // a file that opens otherwise gets one of its own.
    bool primeiraLinha = true;
    bool noPrimeiroGeral = false;
    Linha linha;
    while (lerLinha(d, pos, linha)) {
        const bool primeira = std::exchange(primeiraLinha, false);
        const QByteArrayView texto = d.sliced(linha.inicio, linha.fim - linha.inicio);
        if (texto.startsWith('[')) {
            qsizetype fecho = texto.indexOf(']');
            if (fecho < 0)
                fecho = texto.size();
            geral =
                texto.first(fecho).sliced(1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
            noPrimeiroGeral = primeira && geral;
            if (noPrimeiroGeral)
                fimDoGeral_ = linha.fim;
            continue;
        }
        if (noPrimeiroGeral)
            fimDoGeral_ = linha.fim;
        if (!geral || linha.igual < 0)
            continue;
        const QString nome =
            nomeDaChave(d.sliced(linha.inicio, linha.igual - linha.inicio).trimmed());
        if (nome.contains(QLatin1Char('/')))
            continue; // a value of a subgroup
        valores_.insert(nome, Lugar{linha.igual + 1, linha.fim});
    }
}

std::optional<QString> IniText::nomeGuardado(const QString &nome) const {
    if (valores_.contains(nome))
        return nome;
    for (auto it = valores_.keyBegin(); it != valores_.keyEnd(); ++it) {
        if (it->compare(nome, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return std::nullopt;
}

std::optional<IniText::Valor> IniText::valor(const QString &nome) const {
    const auto it = valores_.constFind(nome);
    if (it == valores_.cend())
        return std::nullopt;
    return valorDoTexto(QByteArrayView(bytes_).sliced(it->inicio, it->fim - it->inicio));
}

bool IniText::definir(const QString &nome, std::int32_t valor) {
    const QByteArray numero = QByteArray::number(valor);
    const auto it = valores_.constFind(nome);
    if (it != valores_.cend()) {
        // The value's text gives way to the number; the blanks around it and
        // whatever follows on the line, such as a comment, stay.
        qsizetype inicio = it->inicio;
        qsizetype fim = it->fim;
        while (inicio < fim && (bytes_.at(inicio) == ' ' || bytes_.at(inicio) == '\t'))
            ++inicio;
        while (fim > inicio && (bytes_.at(fim - 1) == ' ' || bytes_.at(fim - 1) == '\t'))
            --fim;
        const QByteArray antes = bytes_;
        bytes_.replace(inicio, fim - inicio, numero);
        analisar();
        if (this->valor(nome).has_value() && this->valor(nome)->texto == QString::number(valor))
            return true;
        bytes_ = antes;
        analisar();
        return false;
    }
    if (!nomeSimples(nome))
        return false;
    const QByteArray entrada = nome.toLatin1() + '=' + numero;
    if (fimDoGeral_ >= 0) {
        // After the section's last line, and past a comment that ends it.
        qsizetype fim = fimDoGeral_;
        if (fim < bytes_.size() && bytes_.at(fim) == ';') {
            while (fim < bytes_.size() && bytes_.at(fim) != '\n' && bytes_.at(fim) != '\r')
                ++fim;
        }
        if (inserir(fim, '\n' + entrada, nome, valor))
            return true;
    }
    // A section of its own at the very start is always read as written.
    return inserir(inicio_, "[General]\n" + entrada + '\n', nome, valor);
}

bool IniText::inserir(qsizetype posicao, const QByteArray &texto, const QString &nome,
                      std::int32_t valor) {
    const QByteArray antes = bytes_;
    bytes_.insert(posicao, texto);
    analisar();
    const auto lido = this->valor(nome);
    if (lido && lido->texto == QString::number(valor))
        return true;
    bytes_ = antes;
    analisar();
    return false;
}

} // namespace mv
