# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip a Windows user unpacks and runs: the program with the DLLs and the plugin it loads,
# LEIA-ME.txt and the licences. The folder it packs stays beside it for the installer.
set(MORVIK_WINDOWS_NAME morvik-vexilaris-${PROJECT_VERSION}-win64)
set(MORVIK_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME}.zip)
add_custom_command(
    OUTPUT ${MORVIK_WINDOWS_ZIP}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/package_windows.sh
            $<TARGET_FILE:morvik-vexilaris> ${QT6_INSTALL_PREFIX} ${PROJECT_VERSION}
            ${MORVIK_WINDOWS_ZIP}
    DEPENDS morvik-vexilaris
            ${PROJECT_SOURCE_DIR}/tools/package_windows.sh
            ${PROJECT_SOURCE_DIR}/tools/windows_licences.sh
            ${PROJECT_SOURCE_DIR}/tools/qt_notices.py
            ${PROJECT_SOURCE_DIR}/packaging/windows/qt-third-party.txt
            ${PROJECT_SOURCE_DIR}/packaging/windows/LEIA-ME.txt.in
            ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Packing the program for Windows")
add_custom_target(windows_zip ALL DEPENDS ${MORVIK_WINDOWS_ZIP})

# The installer of the same files (NSIS, 64-bit, per user).
set(MORVIK_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME}-setup.exe)
add_custom_command(
    OUTPUT ${MORVIK_WINDOWS_INSTALLER}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_installer.sh
            ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME} ${PROJECT_VERSION} ${MORVIK_WINDOWS_INSTALLER}
    DEPENDS ${MORVIK_WINDOWS_ZIP}
            ${PROJECT_SOURCE_DIR}/tools/make_installer.sh
            ${PROJECT_SOURCE_DIR}/packaging/windows/morvik-vexilaris.nsi
            ${PROJECT_SOURCE_DIR}/packaging/windows/pt-PT/Portuguese.nlf
            ${PROJECT_SOURCE_DIR}/packaging/windows/pt-PT/Portuguese.nsh
            ${PROJECT_SOURCE_DIR}/packaging/windows/pt-PT/sizes.nsh
            ${PROJECT_SOURCE_DIR}/assets/icons/morvik-vexilaris.ico
    COMMENT "Making the Windows installer")
add_custom_target(windows_installer ALL DEPENDS ${MORVIK_WINDOWS_INSTALLER})
# The zip's target runs first, so the two never pack the folder at once.
add_dependencies(windows_installer windows_zip)

# The corresponding source of the Qt shipped (make windows-source); not built by default, as it
# may fetch Debian's source first.
add_custom_target(windows_source
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_windows_source.sh
            ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME}-qt-source.tar
    COMMENT "Packing the source of the Qt for Windows")
