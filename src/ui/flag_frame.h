// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace mv {

// The frame behind the flag: money green with a black outline one pixel wide.
class FlagFrame : public QWidget {
    Q_OBJECT
public:
    explicit FlagFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace mv
