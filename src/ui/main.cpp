// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_icon.h"
#include "app_info.h"
#include "application.h"
#include "fonts.h"
#include "frmp.h"
#include "screen_centre.h"
#include "stop_signals.h"
#include "style_loader.h"
#include "translations.h"
#include "ulista.h"

#include <QSessionManager>
#include <QTimer>

int main(int argc, char *argv[]) {
    mv::Application app(argc, argv);
    // Set before anything is stored: the score store lives under these names.
    QCoreApplication::setOrganizationName(mv::NomeOrganizacao);
    QCoreApplication::setApplicationName(mv::NomeAplicacao);
    QCoreApplication::setApplicationVersion(mv::VersaoAplicacao);
    // The title "Morvik Vexilaris" is each window's and each box's own; it is not set as the
    // display name, which X11 would append to every other window's title.
    QGuiApplication::setDesktopFileName(mv::FicheiroDesktop);
    mv::instalarTraducoes();
    mv::registarFontes();
    QApplication::setFont(mv::tahoma(11));
    mv::aplicarEstilo(mv::NomeEstilo);

    mv::TfrmP frmP;
    mv::TfrmLista frmLista(&frmP);
    frmP.setLista(&frmLista);

    // Until here a stop signal ends the program at once: nothing is counted yet.
    mv::StopSignals sinais;
    QObject::connect(&sinais, &mv::StopSignals::paragemPedida, &frmP, &mv::TfrmP::pararAPedido);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmP,
                     [&frmP](QSessionManager &) { frmP.SessaoTerminada(); });
#endif

    mv::centrarNoEcra(frmP);
    frmP.show();
    // The icon's six pictures are read once the window is up: the window
    // manager takes the icon as readily then, and the window appears sooner.
    QTimer::singleShot(0, &app, [] { QGuiApplication::setWindowIcon(mv::iconeDaAplicacao()); });
    return app.exec();
}
