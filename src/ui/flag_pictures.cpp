// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_pictures.h"

#include <QPainter>

#include <algorithm>

namespace mv {

namespace {

QImage descodificar(int indice, int densidade) {
    const QString nome = QStringLiteral(":/assets/flags/%1%2.png")
                             .arg(indice, 3, 10, QLatin1Char('0'))
                             .arg(densidade == 2 ? QStringLiteral("@2x") : QString());
    QImage imagem(nome);
    // Drawn from paint events: a missing picture leaves the place empty rather
    // than raise an error box that the next paint would raise again.
    if (imagem.isNull()) {
        qWarning("flag picture %s is missing", qPrintable(nome));
        return imagem;
    }
    // Premultiplied once here, so each paint is a plain copy.
    imagem.convertTo(QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(densidade);
    return imagem;
}

} // namespace

FlagPictures &FlagPictures::img2() {
    static FlagPictures lista;
    return lista;
}

const QImage &FlagPictures::imagem(int indice, qreal razao) {
    static const QImage nenhuma;
    if (indice < 0 || indice >= NumPaises) {
        qWarning("no flag picture %d", indice);
        return nenhuma;
    }
    const int densidade = razao > 1 ? 2 : 1;
    QImage &guardada = (densidade == 2 ? dois_ : um_)[static_cast<std::size_t>(indice)];
    if (guardada.isNull())
        guardada = descodificar(indice, densidade);
    return guardada;
}

void FlagPictures::desenhar(QPainter &pintor, const QRect &destino, int indice) {
    QRect alvo(0, 0, Largura, Altura);
    alvo.moveCenter(destino.center());
    const qreal razao = pintor.device() ? pintor.device()->devicePixelRatio() : 1.0;
    // At any other ratio than 1 and 2 the art is scaled, which needs smoothing.
    const bool escalada = razao != 1 && razao != 2;
    if (escalada) {
        pintor.save();
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    pintor.drawImage(alvo, imagem(indice, razao));
    if (escalada)
        pintor.restore();
}

int FlagPictures::descodificadas(int densidade) const {
    const auto &lista = densidade == 2 ? dois_ : um_;
    return static_cast<int>(
        std::count_if(lista.begin(), lista.end(), [](const QImage &i) { return !i.isNull(); }));
}

} // namespace mv
