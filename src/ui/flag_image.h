// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace mv {

// The flag of the question, drawn from the picture list img2 at its own
// 120 x 80 and centred. It keeps only the country index. It paints nothing
// around the flag, so the frame behind it shows through the margins of a flag
// that is not 3:2.
class FlagImage : public QWidget {
    Q_OBJECT
public:
    explicit FlagImage(QWidget *parent = nullptr);

    void showFlag(int index);
    int index() const { return index_; } // -1 before the first flag

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int index_ = -1;
};

} // namespace mv
