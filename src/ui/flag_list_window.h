// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QToolButton;

namespace mv {

class FlagGridModel;

// The flag list window: every flag of the catalogue beside its name, in name
// order, narrowed as the user types into the filter box. Closing hides it;
// showing it again resets nothing.
class TfrmLista : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 457;
    static constexpr int ClientHeight = 462;
    // The filter box takes at most this many characters: every name of the
    // catalogue in full, and no huge paste (a longer filter matches nothing).
    static constexpr int FilterMaxLength = 255;

    // Runs FormCreate (an error there is reported, and the window is made all
    // the same, with an empty grid). The controls are made when the window is
    // first shown: a window that stays hidden costs the program's start-up
    // nothing.
    explicit TfrmLista(QWidget *parent = nullptr);
    ~TfrmLista() override;

    // Fills the grid from the catalogue and sorts it; once, at creation.
    void FormCreate();
    // The filter box changed: narrow the grid to its whole text.
    void Edit1Change();
    // Empties the filter box (which brings every row back), then closes.
    void SairClick();

    // Opens centred on the screen, each time.
    void setVisible(bool visible) override;

    // Makes the controls if they are not made yet, and fills the grid with the
    // model; showing the window does this itself.
    void createControls();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFrame *Panel1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *Sair = nullptr;
    QTableView *GL = nullptr;
    FlagGridModel *model_ = nullptr;
};

} // namespace mv
