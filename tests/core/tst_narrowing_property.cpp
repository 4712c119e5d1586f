#include "catalogue.h"
#include "narrowing.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string>

// Random edits of the filter box, checked after every one against a plain
// model of the filter written straight from the rules: a flag per row for
// "in view", a stack of levels with the rows each took out, and names put in
// capitals again at every comparison.
namespace {

std::u16string u16(const QString &s) {
    return s.toStdU16String();
}

qsizetype ultimo(const QString &s) {
    const qsizetype n = s.size();
    return n >= 2 && s.at(n - 1).isLowSurrogate() && s.at(n - 2).isHighSurrogate() ? 2 : 1;
}

class Modelo {
public:
    explicit Modelo(const QStringList &textos) {
        for (int i = 0; i < textos.size(); ++i)
            linhas_.push_back({u16(textos.at(i)), i});
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [](const Linha &a, const Linha &b) { return a.texto < b.texto; });
        visivel_.assign(linhas_.size(), true);
    }

    void mudar(const QString &t) {
        const bool cresceu = !p_.isEmpty() && t.size() > p_.size() && t.chopped(ultimo(t)) == p_;
        const bool encurtou = !t.isEmpty() && p_.size() > t.size() && p_.chopped(ultimo(p_)) == t;
        if (t.isEmpty()) {
            pilha_.clear();
            visivel_.assign(linhas_.size(), true);
        } else if (cresceu) {
            nivel(t);
        } else if (encurtou && pilha_.size() > 1) {
            for (std::size_t r : pilha_.back())
                visivel_[r] = true;
            pilha_.pop_back();
        } else {
            pilha_.clear();
            visivel_.assign(linhas_.size(), true);
            nivel(t);
        }
        p_ = t;
    }

    std::vector<int> emVista() const {
        std::vector<int> v;
        for (std::size_t r = 0; r < linhas_.size(); ++r)
            if (visivel_[r])
                v.push_back(static_cast<int>(r));
        return v;
    }
    int indice(std::size_t r) const { return linhas_[r].indice; }

private:
    struct Linha {
        std::u16string texto;
        int indice;
    };

    void nivel(const QString &t) {
        const std::u16string alvo = u16(t.toUpper());
        std::vector<std::size_t> tiradas;
        std::size_t primeira = linhas_.size();
        bool algumaFica = false;
        for (std::size_t r = 0; r < linhas_.size(); ++r) {
            if (!visivel_[r])
                continue;
            primeira = std::min(primeira, r);
            const std::u16string nome =
                u16(QString::fromStdU16String(linhas_[r].texto).trimmed().toUpper());
            if (std::search(nome.begin(), nome.end(), alvo.begin(), alvo.end()) == nome.end())
                tiradas.push_back(r);
            else
                algumaFica = true;
        }
        if (!algumaFica)
            tiradas.erase(std::find(tiradas.begin(), tiradas.end(), primeira));
        for (std::size_t r : tiradas)
            visivel_[r] = false;
        pilha_.push_back(tiradas);
    }

    std::vector<Linha> linhas_;
    std::vector<bool> visivel_;
    std::vector<std::vector<std::size_t>> pilha_;
    QString p_;
};

QStringList textosDasCelulas() {
    QStringList textos;
    for (int i = 0; i < mv::NumPaises; ++i)
        textos << QStringLiteral("  ") + mv::NomePais(i);
    return textos;
}

// Characters that often match, and some that never do.
const QStringList alfabeto{"a", "a", "a", "e", "i", "o", "u", "s", "s",          "n",      "r",
                           "l", "g", "z", "d", " ", " ", "A", "S", "U",          "ã",      "Ã",
                           "é", "É", "ç", "í", "-", "*", "?", "x", "\U0001F600", "\u200f", "\x01"};

} // namespace

class TstNarrowingProperty : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesThePlainModelAfterEveryEdit_data() {
        QTest::addColumn<unsigned>("semente");
        for (unsigned s = 1; s <= 40; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }

    void matchesThePlainModelAfterEveryEdit() {
        QFETCH(unsigned, semente);
        std::mt19937 gerador(semente);
        auto sorteio = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gerador); };
        auto caracter = [&] { return alfabeto.at(sorteio(int(alfabeto.size()))); };

        const QStringList textos = textosDasCelulas();
        mv::Narrowing n(textos);
        Modelo modelo(textos);
        QString caixa;

        for (int passo = 0; passo < 300; ++passo) {
            QString novo = caixa;
            QString feito;
            switch (sorteio(10)) {
            case 0:
            case 1:
            case 2:
            case 3: // type at the end
                novo += caracter();
                feito = "type";
                break;
            case 4: { // paste at the end: part of a name, or a few characters
                const QString nome = mv::NomePais(sorteio(mv::NumPaises));
                const int inicio = sorteio(int(nome.size()));
                novo += sorteio(2) ? nome.mid(inicio, 1 + sorteio(4)) : caracter() + caracter();
                feito = "paste";
                break;
            }
            case 5:
            case 6: // Backspace at the end
                novo.chop(novo.isEmpty() ? 0 : ultimo(novo));
                feito = "backspace";
                break;
            case 7: { // type inside
                novo.insert(sorteio(int(novo.size()) + 1), caracter());
                feito = "insert";
                break;
            }
            case 8: { // delete or replace a selection
                if (!novo.isEmpty()) {
                    const int inicio = sorteio(int(novo.size()));
                    const int fim = inicio + 1 + sorteio(int(novo.size()) - inicio);
                    novo.replace(inicio, fim - inicio, sorteio(2) ? caracter() : QString());
                }
                feito = "selection";
                break;
            }
            default:
                novo.clear();
                feito = "clear";
            }
            // Half the time only a change reaches the narrowing, as from the box.
            if (novo == caixa && sorteio(2))
                continue;
            caixa = novo;
            n.NarrowDown(caixa);
            modelo.mudar(caixa);

            const std::vector<int> &vista = n.emVista();
            const QString onde = QStringLiteral("step %1 (%2), text \"%3\"")
                                     .arg(passo)
                                     .arg(feito)
                                     .arg(caixa.toHtmlEscaped());
            QVERIFY2(!vista.empty(), qPrintable(onde));
            QVERIFY2(vista == modelo.emVista(), qPrintable(onde));
            QVERIFY2(std::adjacent_find(vista.begin(), vista.end(),
                                        [&](int a, int b) {
                                            return u16(n.texto(a)) >= u16(n.texto(b));
                                        }) == vista.end(),
                     qPrintable(onde));
            for (int linha : vista) {
                QCOMPARE(n.indice(linha), modelo.indice(std::size_t(linha)));
                QCOMPARE(n.texto(linha), textos.at(n.indice(linha)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TstNarrowingProperty)
#include "tst_narrowing_property.moc"
