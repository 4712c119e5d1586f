// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main of a widget test: a private configuration folder set before
// anything is stored, the program's own application object (with its error
// report), its font and Qt's texts in Portuguese.

#include "application.h"
#include "fonts.h"
#include "translations.h"

#include <QTemporaryDir>
#include <QTest>

#define MORVIK_UI_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv) {                                                              \
        QTemporaryDir configHome;                                                                  \
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());                                    \
        mv::Application app(argc, argv);                                                           \
        app.setQuitOnLastWindowClosed(false);                                                      \
        mv::installTranslations();                                                                 \
        mv::registerFonts();                                                                       \
        QApplication::setFont(mv::tahoma(11));                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
