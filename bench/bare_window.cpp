// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference of the start-up benchmark: a bare Qt Widgets window of the
// main window's size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvik Vexilaris"));
    window.setFixedSize(646, 408);
    window.show();
    return app.exec();
}
