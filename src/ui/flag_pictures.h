// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue.h"

#include <QImage>

#include <array>

class QPainter;
class QRect;

namespace mv {

// img2, the picture list of the catalogue: picture i is the flag of Paises[i],
// 120 x 80 logical pixels, and both windows draw from this one list. Every
// flag is built in twice, for screens of device pixel ratio 1 and 2
// (:/assets/flags/NNN.png and NNN@2x.png); a picture is decoded the first time
// it is drawn at its density and then kept, so a question costs one small
// decode and the flag list only the rows it shows. Around a flag that is not
// 3:2 the picture is transparent: the place that shows it gives the margin its
// colour.
class FlagPictures {
public:
    static constexpr int Width = 120;
    static constexpr int Height = 80;

    // The program's one picture list.
    static FlagPictures &img2();

    // Picture index for a device of that pixel ratio: the 2x art above 1,
    // else the 1x art. Its device pixel ratio is set, so its logical size is
    // always 120 x 80. A null image, with a warning, for an index outside the
    // catalogue or a picture missing from the resources.
    const QImage &picture(int index, qreal ratio);

    // Draws picture index at 120 x 80 logical pixels centred in destination, from
    // the art that suits the painter's device.
    void draw(QPainter &painter, const QRect &destination, int index);

    // How many pictures have been decoded so far at that density (1 or 2).
    int decodedCount(int density) const;

    FlagPictures(const FlagPictures &) = delete;
    FlagPictures &operator=(const FlagPictures &) = delete;

private:
    FlagPictures() = default;

    std::array<QImage, NumPaises> one_;
    std::array<QImage, NumPaises> two_;
};

} // namespace mv
