// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lazy_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace mv {

namespace {

class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(QString filePath) : filePath_(std::move(filePath)) {}

    void paint(QPainter *painter, const QRect &area, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        icon(ratio).paint(painter, area, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon(1).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon(scale).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon(1).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon(1).availableSizes(mode, state);
    }
    bool isNull() override { return filePath_.isEmpty(); }
    QString key() const override { return QStringLiteral("mv-preguicoso"); }
    QIconEngine *clone() const override { return new LazyIconEngine(filePath_); }

private:
    // The 1x picture at the first use; the 2x one, x@2x.png beside it, the
    // first time the icon is drawn for a denser screen, whenever that is.
    const QIcon &icon(qreal ratio) {
        if (!read_) {
            icon_.addPixmap(QPixmap(filePath_));
            read_ = true;
        }
        if (ratio > 1 && !doubleLoaded_) {
            QPixmap doubled(
                QString(filePath_).replace(QLatin1String(".png"), QLatin1String("@2x.png")));
            if (!doubled.isNull()) {
                doubled.setDevicePixelRatio(2);
                icon_.addPixmap(doubled);
            }
            doubleLoaded_ = true;
        }
        return icon_;
    }

    QString filePath_;
    QIcon icon_;
    bool read_ = false;
    bool doubleLoaded_ = false;
};

} // namespace

QIcon lazyIcon(const QString &filePath) {
    return QIcon(new LazyIconEngine(filePath));
}

} // namespace mv
