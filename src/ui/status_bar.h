// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QLabel;

namespace mv {

// The status bar: three panels with centred text, 284 and 176 pixels wide and
// a third that reaches to the right end of the bar. A plain frame rather than
// a QStatusBar, which measures its font as it is made and so would load the
// font before the window is first shown.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int Panel0Width = 284;
    static constexpr int Panel1Width = 176;

    explicit StatusBar(QWidget *parent = nullptr);

    void setPanelText(int panel, const QString &caption);
    QString panelText(int panel) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *panels_[3];
};

} // namespace mv
