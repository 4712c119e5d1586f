// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The score store in memory, for the tests of the game and the windows: its
// key, its two values, and a way to make every operation fail.

#include "totals_store.h"

#include <QString>

#include <optional>

namespace mv::test {

class MemoryStore final : public TotalsStore {
public:
    bool exists = false;
    bool blocked = false; // every operation fails, as on a store that may not be written
    std::optional<std::int32_t> answers;
    std::optional<std::int32_t> right;

    // The key with these values; a value left out is missing.
    void hold(std::optional<std::int32_t> a, std::optional<std::int32_t> r) {
        exists = true;
        answers = a;
        right = r;
    }
    void removeAll() { hold(std::nullopt, std::nullopt), exists = false; }

    // A value as the file's text would hold it; nothing when missing.
    std::optional<QString> value(const QString &name) const {
        const auto &v = name == QLatin1String("TotalRespostas") ? answers : right;
        return v ? std::optional<QString>(QString::number(*v)) : std::nullopt;
    }

    bool createIfMissing() override {
        if (blocked)
            return false;
        if (!exists)
            hold(0, 0);
        return true;
    }

    Readings read() override {
        if (blocked)
            return {};
        exists = true;
        return {reading(answers), reading(right)};
    }

    std::unique_ptr<Write> lockForWrite() override {
        if (blocked)
            return nullptr;
        return std::make_unique<MemoryWrite>(*this);
    }

private:
    class MemoryWrite final : public Write {
    public:
        explicit MemoryWrite(MemoryStore &store) : store_(store) {}
        Readings stored() const override {
            return {reading(store_.answers), reading(store_.right)};
        }
        bool commit(const Totals &totals) override {
            if (store_.blocked)
                return false;
            store_.hold(totals.answers, totals.right);
            return true;
        }

    private:
        MemoryStore &store_;
    };

    static Reading reading(const std::optional<std::int32_t> &v) {
        return v ? Reading{Reading::Found::Number, *v} : Reading{};
    }
};

} // namespace mv::test
