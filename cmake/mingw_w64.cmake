# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# std::thread and Qt need). Used both to build Qt for Windows and to build the program against it.
# MV_WINDOWS_QT, when set, is the prefix of that Qt: it joins the roots searched for packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MV_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MV_MINGW_TRIPLET})
if(MV_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${MV_WINDOWS_QT}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MV_WINDOWS_QT)

# Programs (moc, rcc, windres) run on the build machine; libraries, headers and packages come from
# the Windows roots only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
