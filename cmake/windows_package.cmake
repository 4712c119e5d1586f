# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip a Windows user unpacks and runs: the program with the DLLs and the plugin it loads,
# LEIA-ME.txt and the licences. The folder it packs stays beside it for the installer.
set(MORVIK_WINDOWS_NAME morvik-vexilaris-${PROJECT_VERSION}-win64)
set(MORVIK_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME}.zip)

# The date of every file they hold (tools/source_date_epoch.sh: the last commit's), taken when the
# build is configured, as make windows does each time; the file changes only with it, and a new
# date packs them again.
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tools/source_date_epoch.sh
                OUTPUT_VARIABLE MORVIK_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(MORVIK_SOURCE_DATE_FILE ${CMAKE_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${MORVIK_SOURCE_DATE_FILE} CONTENT "${MORVIK_SOURCE_DATE_EPOCH}\n")
set(MORVIK_DATED ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MORVIK_SOURCE_DATE_EPOCH})

add_custom_command(
    OUTPUT ${MORVIK_WINDOWS_ZIP}
    COMMAND ${MORVIK_DATED} bash ${PROJECT_SOURCE_DIR}/tools/package_windows.sh
            $<TARGET_FILE:morvik-vexilaris> ${QT6_INSTALL_PREFIX} ${PROJECT_VERSION}
            ${MORVIK_WINDOWS_ZIP}
    DEPENDS morvik-vexilaris ${MORVIK_SOURCE_DATE_FILE}
            ${PROJECT_SOURCE_DIR}/tools/source_date_epoch.sh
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
            ${PROJECT_SOURCE_DIR}/assets/icons/morvik-vexilaris.ico
    COMMENT "Making the Windows installer")
add_custom_target(windows_installer ALL DEPENDS ${MORVIK_WINDOWS_INSTALLER})
# The zip's target runs first, so the two never pack the folder at once.
add_dependencies(windows_installer windows_zip)

# The source of what is shipped (make windows-source): the game's own, of the last commit, and
# the Qt's. Not built by default, as the Qt's may fetch Debian's source first.
add_custom_target(windows_source
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_source_archive.sh
            ${CMAKE_BINARY_DIR}/morvik-vexilaris-${PROJECT_VERSION}-source.tar.gz
    COMMAND ${MORVIK_DATED} bash ${PROJECT_SOURCE_DIR}/tools/make_windows_source.sh
            ${CMAKE_BINARY_DIR}/${MORVIK_WINDOWS_NAME}-qt-source.tar
    COMMENT "Packing the source of the game and of the Qt for Windows")
