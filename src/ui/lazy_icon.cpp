// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lazy_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace mv {

namespace {

class MotorPreguicoso final : public QIconEngine {
public:
    explicit MotorPreguicoso(QString ficheiro) : ficheiro_(std::move(ficheiro)) {}

    void paint(QPainter *pintor, const QRect &area, QIcon::Mode modo,
               QIcon::State estado) override {
        const qreal razao = pintor->device() ? pintor->device()->devicePixelRatio() : 1.0;
        icone(razao).paint(pintor, area, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return icone(1).pixmap(tamanho, modo, estado);
    }
    QPixmap scaledPixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado,
                         qreal escala) override {
        return icone(escala).pixmap(tamanho, escala, modo, estado);
    }
    QSize actualSize(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return icone(1).actualSize(tamanho, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return icone(1).availableSizes(modo, estado);
    }
    bool isNull() override { return ficheiro_.isEmpty(); }
    QString key() const override { return QStringLiteral("mv-preguicoso"); }
    QIconEngine *clone() const override { return new MotorPreguicoso(ficheiro_); }

private:
    // The 1x picture at the first use; the 2x one, x@2x.png beside it, the
    // first time the icon is drawn for a denser screen, whenever that is.
    const QIcon &icone(qreal razao) {
        if (!lido_) {
            icone_.addPixmap(QPixmap(ficheiro_));
            lido_ = true;
        }
        if (razao > 1 && !dobroLido_) {
            QPixmap dobro(
                QString(ficheiro_).replace(QLatin1String(".png"), QLatin1String("@2x.png")));
            if (!dobro.isNull()) {
                dobro.setDevicePixelRatio(2);
                icone_.addPixmap(dobro);
            }
            dobroLido_ = true;
        }
        return icone_;
    }

    QString ficheiro_;
    QIcon icone_;
    bool lido_ = false;
    bool dobroLido_ = false;
};

} // namespace

QIcon iconePreguicoso(const QString &ficheiro) {
    return QIcon(new MotorPreguicoso(ficheiro));
}

} // namespace mv
