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

#define MORVIK_UI_TEST_MAIN(Classe)                                                                \
    int main(int argc, char **argv) {                                                              \
        QTemporaryDir configuracao;                                                                \
        qputenv("XDG_CONFIG_HOME", configuracao.path().toUtf8());                                  \
        mv::Application app(argc, argv);                                                           \
        app.setQuitOnLastWindowClosed(false);                                                      \
        mv::instalarTraducoes();                                                                   \
        mv::registarFontes();                                                                      \
        QApplication::setFont(mv::tahoma(11));                                                     \
        Classe teste;                                                                              \
        return QTest::qExec(&teste, argc, argv);                                                   \
    }
