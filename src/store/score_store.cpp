// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score_store.h"

#include "wrapping.h"

namespace mv {

namespace {

const QString AnswersName = QStringLiteral("TotalRespostas");
const QString RightAnswersName = QStringLiteral("TotalRespostasCertas");

// Only a Number reading yields a value; a value of another type throws invalidType, and Nothing
// throws readFailure.
std::int32_t numberOrThrow(const TotalsStore::Reading &reading, const QString &name) {
    switch (reading.found) {
    case TotalsStore::Reading::Found::Number:
        return reading.value;
    case TotalsStore::Reading::Found::OtherType:
        throw ScoreStore::invalidType(name);
    case TotalsStore::Reading::Found::Nothing:
        break;
    }
    throw ScoreStore::readFailure(name);
}

} // namespace

// Any failure to create the store is reported as a write failure under the answers name.
void ScoreStore::CriarChave() {
    if (!store_.createIfMissing())
        throw writeFailure(AnswersName);
}

// `base_` records the totals as read, so that GravarTotais can work out what the caller has added
// since.
void ScoreStore::LerTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    const TotalsStore::Readings stored = store_.read();
    totalAnswers = base_.answers = numberOrThrow(stored.answers, AnswersName);
    totalRight = base_.right = numberOrThrow(stored.right, RightAnswersName);
}

void ScoreStore::GravarTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    // The change is each caller total less the matching base, as wrappingDifference computes it.
    const TotalsStore::Totals counts{wrappingDifference(totalAnswers, base_.answers),
                                     wrappingDifference(totalRight, base_.right)};
    const auto stored = store_.add(counts, {totalAnswers, totalRight});
    // On failure `base_` and the caller's totals stay as they were.
    if (!stored)
        throw writeFailure(AnswersName);
    // The stored totals become the new base and go back through the reference parameters.
    base_ = *stored;
    totalAnswers = stored->answers;
    totalRight = stored->right;
}

} // namespace mv
