// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes pictures of two captions of the main window as this build draws them
// on this platform, at the screen's scale, started as the program starts: the
// OK button's and an option's, with a long name, as a game shows them.
//
//   caption_pictures FOLDER   FOLDER/ok.png and FOLDER/option.png
//                             (ok@2x.png and option@2x.png at a scale of 2)
//
// The Linux build's pictures are the ones the Windows build's are compared
// with (tests/windows/captions_wine.sh).

#include "application.h"
#include "colours.h"
#include "main_window.h"
#include "memory_store.h"
#include "option_panel.h"
#include "qt_colour.h"

#include <QDir>
#include <QPixmap>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[]) {
    mv::Application app(argc, argv);
    app.prepare();
    if (argc != 2) {
        std::fprintf(stderr, "usage: caption_pictures FOLDER\n");
        return 2;
    }
    mv::TfrmP window(nullptr, std::make_unique<mv::test::MemoryStore>());
    auto *ok = window.findChild<QToolButton *>(QStringLiteral("ntOK"));
    auto *option = window.findChild<mv::OptionPanel *>(QStringLiteral("rr1"));
    if (!ok || !option) {
        std::fprintf(stderr, "caption_pictures: the window has no ntOK or rr1\n");
        return 1;
    }
    option->setText(QStringLiteral("República Democrática do Congo"));
    option->setColour(mv::toQColor(mv::OptionNormalColour), false);
    // The question's panel, as a game shows it.
    ok->parentWidget()->show();
    window.show();

    const qreal scale = window.devicePixelRatioF();
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(std::lround(scale));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool written = ok->grab().save(folder.filePath(QStringLiteral("ok%1.png").arg(suffix))) &&
                   option->grab().save(folder.filePath(QStringLiteral("option%1.png").arg(suffix)));
    if (!written)
        std::fprintf(stderr, "caption_pictures: could not write into %s\n", argv[1]);
    return written ? 0 : 1;
}
