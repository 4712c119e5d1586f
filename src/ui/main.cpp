#include "app_icon.h"
#include "app_info.h"
#include "application.h"
#include "fonts.h"
#include "frmp.h"
#include "stop_signals.h"
#include "style_loader.h"
#include "ulista.h"

#include <QSessionManager>

int main(int argc, char *argv[]) {
    mv::Application app(argc, argv);
    // Set before anything is stored: the score store lives under these names.
    QCoreApplication::setOrganizationName(mv::NomeOrganizacao);
    QCoreApplication::setApplicationName(mv::NomeAplicacao);
    QCoreApplication::setApplicationVersion(mv::VersaoAplicacao);
    QGuiApplication::setApplicationDisplayName(mv::TituloAplicacao);
    QGuiApplication::setDesktopFileName(mv::FicheiroDesktop);
    QGuiApplication::setWindowIcon(mv::iconeDaAplicacao());
    // A stop asked for during start-up waits in the socket pair for the loop.
    mv::StopSignals sinais;

    mv::registarFontes();
    QApplication::setFont(mv::tahoma(11));
    mv::aplicarEstilo(mv::NomeEstilo);

    mv::TfrmP frmP;
    mv::TfrmLista frmLista(&frmP);
    frmP.setLista(&frmLista);

    QObject::connect(&sinais, &mv::StopSignals::paragemPedida, &frmP, &mv::TfrmP::pararAPedido);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmP,
                     [&frmP](QSessionManager &) { frmP.SessaoTerminada(); });
#endif

    frmP.centrar();
    frmP.show();
    return app.exec();
}
