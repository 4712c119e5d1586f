// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>

namespace mv {

// One of the four answers: a panel with its own background colour and a
// centred caption. A click anywhere on it, caption included, is a click on the
// answer; the second press of a double-click is no click. A screen reader
// reads the four as radio buttons, by their captions, the one painted as
// chosen checked.
class OptionPanel : public QAbstractButton {
    Q_OBJECT
public:
    explicit OptionPanel(QWidget *parent = nullptr);

    // The background colour, and whether that colour marks the chosen answer.
    void setColour(const QColor &colour, bool chosen = false);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The checked state follows the colour alone, never a click.
    void nextCheckState() override {}

private:
    QColor colour_;
};

} // namespace mv
