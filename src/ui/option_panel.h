// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>

namespace mv {

// One of the four answers: a panel with its own background colour and a
// centred caption. A click anywhere on it, caption included, is a click on the
// answer. Being a button, a screen reader reads it as one, by its caption.
class OptionPanel : public QAbstractButton {
    Q_OBJECT
public:
    explicit OptionPanel(QWidget *parent = nullptr);

    void setCor(const QColor &cor);
    QColor cor() const { return cor_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor cor_;
};

} // namespace mv
