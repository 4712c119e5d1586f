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
        icone().paint(pintor, area, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return icone().pixmap(tamanho, modo, estado);
    }
    QPixmap scaledPixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado,
                         qreal escala) override {
        return icone().pixmap(tamanho, escala, modo, estado);
    }
    QSize actualSize(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override {
        return icone().actualSize(tamanho, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return icone().availableSizes(modo, estado);
    }
    bool isNull() override { return ficheiro_.isEmpty(); }
    QString key() const override { return QStringLiteral("mv-preguicoso"); }
    QIconEngine *clone() const override { return new MotorPreguicoso(ficheiro_); }

private:
    const QIcon &icone() {
        if (!lido_) {
            icone_ = QIcon(ficheiro_);
            lido_ = true;
        }
        return icone_;
    }

    QString ficheiro_;
    QIcon icone_;
    bool lido_ = false;
};

} // namespace

QIcon iconePreguicoso(const QString &ficheiro) {
    return QIcon(new MotorPreguicoso(ficheiro));
}

} // namespace mv
