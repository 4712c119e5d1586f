// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace mv {

// Places a window, its frame included, in the middle of its screen's free area.
void centreOnScreen(QWidget &window);

} // namespace mv
