# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip a Windows user unpacks and runs: the program with the DLLs and the plugin it loads.
set(MORVIK_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/morvik-vexilaris-${PROJECT_VERSION}-win64.zip)
add_custom_command(
    OUTPUT ${MORVIK_WINDOWS_ZIP}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/package-windows.sh
            $<TARGET_FILE:morvik-vexilaris> ${QT6_INSTALL_PREFIX} ${MORVIK_WINDOWS_ZIP}
    DEPENDS morvik-vexilaris ${PROJECT_SOURCE_DIR}/tools/package-windows.sh
    COMMENT "Packing the program for Windows")
add_custom_target(windows_zip ALL DEPENDS ${MORVIK_WINDOWS_ZIP})
