// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace mv {

// The application object. Every exception that leaves an event handler ends
// here and is shown by the default error report; the program then goes on
// with the next event.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    // What the program sets before its first window: its names, Qt's
    // Portuguese texts, the built-in Tahoma as the default font and the Sky
    // style (a missing style is reported in a box).
    void prepare();

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace mv
