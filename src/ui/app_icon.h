#pragma once

#include <QIcon>

namespace mv {

// The application icon: the icon theme's, or the six sizes built into the program.
QIcon iconeDaAplicacao();

} // namespace mv
