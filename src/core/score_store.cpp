// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score_store.h"

#include "wrapping.h"

namespace mv {

namespace {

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

// The run's count added to the stored total; where no number is stored, the
// run's whole total, so a total that could not be read is not wiped.
std::int32_t sumOrWhole(const TotalsStore::Reading &stored, std::int32_t count,
                        std::int32_t whole) {
    if (stored.found != TotalsStore::Reading::Found::Number)
        return whole;
    return wrappingSum(stored.value, count);
}

} // namespace

void ScoreStore::CriarChave() {
    if (!store_.createIfMissing())
        throw writeFailure(AnswersName);
}

void ScoreStore::LerTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    const TotalsStore::Readings stored = store_.read();
    totalAnswers = base_.answers = numberOrThrow(stored.answers, AnswersName);
    totalRight = base_.right = numberOrThrow(stored.right, RightAnswersName);
}

void ScoreStore::GravarTotais(std::int32_t &totalAnswers, std::int32_t &totalRight) {
    const auto write = store_.lockForWrite();
    if (!write)
        throw writeFailure(AnswersName);
    const TotalsStore::Readings now = write->stored();
    const TotalsStore::Totals merged{
        sumOrWhole(now.answers, wrappingDifference(totalAnswers, base_.answers), totalAnswers),
        sumOrWhole(now.right, wrappingDifference(totalRight, base_.right), totalRight)};
    if (!write->commit(merged))
        throw writeFailure(AnswersName);
    base_ = merged;
    totalAnswers = merged.answers;
    totalRight = merged.right;
}

} // namespace mv
