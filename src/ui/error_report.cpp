// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_report.h"

#include "app_info.h"
#include "error.h"

#include <QMessageBox>

namespace mv {

QString textoDoErro(const QString &mensagem) {
    if (!mensagem.isEmpty() && mensagem.back() > QLatin1Char('.'))
        return mensagem + QLatin1Char('.');
    return mensagem;
}

void relatarErro(const QString &mensagem) {
    QMessageBox caixa(QMessageBox::Critical, TituloAplicacao, textoDoErro(mensagem),
                      QMessageBox::Ok);
    caixa.setObjectName(QStringLiteral("relatorioErro"));
    caixa.exec();
}

QString mensagemDaExcecao(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const Erro &e) {
        return e.mensagem();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

} // namespace mv
