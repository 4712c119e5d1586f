// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLabel>

namespace mv {

// The verdict after OK: white text on its own green or red, whatever the
// style. A label, so a screen reader reads its text.
class VerdictPanel : public QLabel {
    Q_OBJECT
public:
    explicit VerdictPanel(QWidget *parent = nullptr);

    void setCor(const QColor &cor);
    QColor cor() const { return cor_; }
    // Tells a screen reader to read the verdict now.
    void anunciar();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor cor_;
};

} // namespace mv
