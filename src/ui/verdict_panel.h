// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLabel>

namespace mv {

// The verdict after OK: white text on its own green or red, whatever the
// style. A screen reader knows it as a notification named by its text, which
// it reads as the panel shows.
class VerdictPanel : public QLabel {
    Q_OBJECT
public:
    explicit VerdictPanel(QWidget *parent = nullptr);

    // Takes the colour and the text, then shows: the panel appears, to the eye
    // and to a screen reader, with this verdict, never the one before.
    void showVerdict(const QColor &colour, const QString &caption);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void announce();

    QColor colour_;
};

} // namespace mv
