// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the start-up's time goes: the program's own start-up (main.cpp), step by step, with the
// time since main() began at the end of each step, until the main window's first paint; then it
// quits. With "bare", a bare Qt window of the same size instead, the reference. Prints
//   step=<name> ms=<time since main began>
//
//   startup_steps [bare]

#include "app_info.h"
#include "application.h"
#include "flag_list_window.h"
#include "fonts.h"
#include "main_window.h"
#include "screen_centre.h"
#include "style_loader.h"
#include "translations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

QElapsedTimer clock_;

void step(const char *name) {
    std::printf("step=%s ms=%.1f\n", name, static_cast<double>(clock_.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
}

// Marks the end of the first paint of any widget (the whole window is painted in one go, and the
// timer fires after it), then ends the run.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                step("first-paint");
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
    clock_.start();
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    FirstPaint firstPaint;
    if (bare) {
        QApplication app(argc, argv);
        step("application");
        QWidget window;
        window.setWindowTitle(QStringLiteral("Morvik Vexilaris"));
        window.setFixedSize(646, 408);
        app.installEventFilter(&firstPaint);
        window.ensurePolished();
        step("polish");
        window.winId();
        step("native-window");
        window.show();
        step("show");
        return app.exec();
    }
    mv::Application app(argc, argv);
    step("application");
    mv::installTranslations();
    step("translation");
    mv::registerFonts();
    step("font-registration");
    QApplication::setFont(mv::tahoma(11));
    step("default-font");
    mv::applyStyle(mv::StyleName);
    step("style");
    mv::TfrmP frmP;
    step("main-window");
    mv::TfrmLista frmLista(&frmP);
    frmP.setFlagListWindow(&frmLista);
    step("flag-list-window");
    mv::centreOnScreen(frmP);
    app.installEventFilter(&firstPaint);
    // What show() does first, each on its own: the style's polish of every widget, then the
    // native window.
    frmP.ensurePolished();
    step("polish");
    frmP.winId();
    step("native-window");
    frmP.show();
    step("show");
    return app.exec();
}
