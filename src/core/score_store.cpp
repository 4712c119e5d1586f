#include "score_store.h"

#include "wrapping.h"

#include <QString>

namespace mv {

namespace {

const QString Chave = QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\");
const QString NomeRespostas = QStringLiteral("TotalRespostas");
const QString NomeCertas = QStringLiteral("TotalRespostasCertas");

// What is stored now plus what this run counted since its last write; a value
// that is missing or not a number is replaced by the run's whole total.
std::int32_t totalAGravar(const KeyValueStore &store, const QString &nome, std::int32_t total,
                          std::int32_t base) {
    try {
        return somaCircular(store.ReadInteger(nome), diferencaCircular(total, base));
    } catch (const Erro &) {
        return total;
    }
}

} // namespace

std::unique_ptr<KeyValueStore> ScoreStore::abrir(KeyValueStore::Access access) const {
    return KeyValueStore::doUtilizador(access, aviso_);
}

void ScoreStore::CriarChave() {
    const auto store = abrir(KeyValueStore::Access::Read);
    if (!store->KeyExists(Chave)) {
        store->setAccess(KeyValueStore::Access::Write);
        // A key that cannot be opened shows as the failure of the first write.
        // Another copy of the program may have made the key since it was
        // looked for: its totals stay.
        if (!store->OpenKey(Chave, true) || store->criouChave()) {
            store->WriteInteger(NomeRespostas, 0);
            store->WriteInteger(NomeCertas, 0);
        }
    }
    store->CloseKey();
}

void ScoreStore::LerTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas) {
    const auto store = abrir(KeyValueStore::Access::Read);
    store->OpenKey(Chave, true);
    totalRespostas = store->ReadInteger(NomeRespostas);
    baseRespostas_ = totalRespostas;
    totalCertas = store->ReadInteger(NomeCertas);
    baseCertas_ = totalCertas;
    store->CloseKey();
}

void ScoreStore::GravarTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas) {
    const auto store = abrir(KeyValueStore::Access::Read);
    store->setAccess(KeyValueStore::Access::Write);
    // A key that cannot be opened, or a stored file that cannot be read whole,
    // shows as the failure of the first write: nothing is stored.
    store->OpenKey(Chave, true);
    const std::int32_t respostas =
        totalAGravar(*store, NomeRespostas, totalRespostas, baseRespostas_);
    const std::int32_t certas = totalAGravar(*store, NomeCertas, totalCertas, baseCertas_);
    store->WriteInteger(NomeRespostas, respostas);
    store->WriteInteger(NomeCertas, certas);
    store->CloseKey();
    totalRespostas = baseRespostas_ = respostas;
    totalCertas = baseCertas_ = certas;
}

} // namespace mv
