// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_icon.h"
#include "application.h"
#include "flag_list_window.h"
#include "main_window.h"
#include "screen_centre.h"
#include "stop_signals.h"

#include <QSessionManager>
#include <QTimer>

int main(int argc, char *argv[]) {
    mv::Application app(argc, argv);
    app.prepare();

    mv::TfrmP frmP;
    mv::TfrmLista frmLista(&frmP);
    frmP.setFlagListWindow(&frmLista);

    // Until here a stop signal ends the program at once: nothing is counted yet.
    mv::StopSignals stopSignals;
    QObject::connect(&stopSignals, &mv::StopSignals::stopRequested, &frmP,
                     &mv::TfrmP::stopOnRequest);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmP,
                     [&frmP](QSessionManager &) { frmP.sessionEnded(); });
#endif

    mv::centreOnScreen(frmP);
    frmP.show();
    // The icon's pictures are read once the window is up: the window
    // manager takes the icon as readily then, and the window appears sooner.
    QTimer::singleShot(0, &app, [] { QGuiApplication::setWindowIcon(mv::applicationIcon()); });
    return app.exec();
}
