// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score_store.h"

#include "app_names.h"
#include "wrapping.h"

#include <QString>

namespace mv {

namespace {

const QString KeyPath = storeKeyPath();
const QString AnswersName = QStringLiteral("TotalRespostas");
const QString RightAnswersName = QStringLiteral("TotalRespostasCertas");

// What is stored now plus what this run counted since its last write; a value
// that is missing or not a number is replaced by the run's whole total.
std::int32_t totalToWrite(const KeyValueStore &store, const QString &name, std::int32_t total,
                          std::int32_t base) {
    try {
        return wrappingSum(store.ReadInteger(name), wrappingDifference(total, base));
    } catch (const Error &) {
        return total;
    }
}

} // namespace

std::unique_ptr<KeyValueStore> ScoreStore::openStore(KeyValueStore::Access access) const {
    return KeyValueStore::forCurrentUser(access, notice_);
}

void ScoreStore::CriarChave() {
    const auto store = openStore(KeyValueStore::Access::Read);
    if (!store->KeyExists(KeyPath)) {
        store->setAccess(KeyValueStore::Access::Write);
        // A key that cannot be opened shows as the failure of the first write.
        // Another copy of the program may have made the key since it was
        // looked for: its totals stay.
        if (!store->OpenKey(KeyPath, true) || store->createdKey()) {
            store->WriteInteger(AnswersName, 0);
            store->WriteInteger(RightAnswersName, 0);
        }
    }
    store->CloseKey();
}

void ScoreStore::LerTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    const auto store = openStore(KeyValueStore::Access::Read);
    store->OpenKey(KeyPath, true);
    totalAnswers = store->ReadInteger(AnswersName);
    baseAnswers_ = totalAnswers;
    totalRight = store->ReadInteger(RightAnswersName);
    baseRight_ = totalRight;
    store->CloseKey();
}

void ScoreStore::GravarTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    const auto store = openStore(KeyValueStore::Access::Read);
    store->setAccess(KeyValueStore::Access::Write);
    // A key that cannot be opened, or a stored file that cannot be read whole,
    // shows as the failure of the first write: nothing is stored.
    store->OpenKey(KeyPath, true);
    const std::int32_t answers = totalToWrite(*store, AnswersName, totalAnswers, baseAnswers_);
    const std::int32_t rightCount = totalToWrite(*store, RightAnswersName, totalRight, baseRight_);
    store->WriteInteger(AnswersName, answers);
    store->WriteInteger(RightAnswersName, rightCount);
    store->CloseKey();
    totalAnswers = baseAnswers_ = answers;
    totalRight = baseRight_ = rightCount;
}

} // namespace mv
