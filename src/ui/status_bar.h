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
    static constexpr int LarguraPainel0 = 284;
    static constexpr int LarguraPainel1 = 176;

    explicit StatusBar(QWidget *parent = nullptr);

    void escrever(int painel, const QString &texto);
    QString texto(int painel) const;
    QLabel *painel(int n) const { return paineis_[n]; }

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    QLabel *paineis_[3];
};

} // namespace mv
