// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "app_info.h"
#include "error_report.h"
#include "fonts.h"
#include "style_loader.h"
#include "translations.h"

namespace mv {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application::prepare() {
    // The desktop and Qt know the program by these names; the score store
    // takes the same ones from app_names.h, whatever is set here.
    setOrganizationName(OrganizationName);
    setApplicationName(ApplicationName);
    setApplicationVersion(ApplicationVersion);
    // The title "Morvik Vexilaris" is each window's and each box's own; it is not set as the
    // display name, which X11 would append to every other window's title.
    setDesktopFileName(DesktopFileName);
    installTranslations();
    registerFonts();
    setFont(tahoma(11));
    applyStyle(StyleName);
}

bool Application::notify(QObject *receiver, QEvent *event) {
    bool handled = false;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace mv
