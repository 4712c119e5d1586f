#include "flag_pictures.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace mv {

namespace {

QImage descodificar(int indice, int densidade) {
    const QString nome = QStringLiteral(":/assets/flags/%1%2.png")
                             .arg(indice, 3, 10, QLatin1Char('0'))
                             .arg(densidade == 2 ? QStringLiteral("@2x") : QString());
    QImage imagem(nome);
    if (imagem.isNull())
        throw std::runtime_error("Picture " + nome.toStdString() + " is missing.");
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
    if (indice < 0 || indice >= NumPaises)
        throw std::out_of_range("Picture index " + std::to_string(indice) + " out of range.");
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
    // At a ratio between 1 and 2 the 2x art is scaled down, which needs smoothing.
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, razao != 1 && razao != 2);
    pintor.drawImage(alvo, imagem(indice, razao));
}

int FlagPictures::descodificadas(int densidade) const {
    const auto &lista = densidade == 2 ? dois_ : um_;
    return static_cast<int>(
        std::count_if(lista.begin(), lista.end(), [](const QImage &i) { return !i.isNull(); }));
}

} // namespace mv
