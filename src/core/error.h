// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace mv {

// The program's own error: it carries the message the error report shows.
class Erro : public std::exception {
public:
    explicit Erro(QString mensagem)
        : mensagem_(std::move(mensagem)), utf8_(mensagem_.toStdString()) {}

    const QString &mensagem() const noexcept { return mensagem_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString mensagem_;
    std::string utf8_;
};

} // namespace mv
