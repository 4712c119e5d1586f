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

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace mv
