// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace mv {

// Places a window, its frame included, in the middle of its screen's free area. A Wayland
// compositor places every window itself and ignores this; there a dialog goes by its parent,
// which is why the list and the boxes shown over the game have the main window as theirs.
void centreOnScreen(QWidget &window);

} // namespace mv
