# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# morvik_read_app_names(HEADER)
#
# Reads the organisation and application names from the header the program takes them from
# (src/common/app_names.h), so the documents that name the totals' file cannot drift from it.
# Sets in the caller's scope:
#   MORVIK_ORGANIZATION_NAME  "Morvik"
#   MORVIK_APPLICATION_NAME   "Morvik Vexilaris2"
#   MORVIK_STORE_FILE         the totals' file in the configuration folder: <organisation>/<application>.conf
function(morvik_read_app_names header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    foreach(name OrganizationName ApplicationName)
        if(NOT text MATCHES "const QString ${name} = QStringLiteral\\(\"([^\"]+)\"\\)")
            message(FATAL_ERROR "${header}: no ${name} = QStringLiteral(\"...\")")
        endif()
        set(${name} "${CMAKE_MATCH_1}")
    endforeach()
    set(MORVIK_ORGANIZATION_NAME "${OrganizationName}" PARENT_SCOPE)
    set(MORVIK_APPLICATION_NAME "${ApplicationName}" PARENT_SCOPE)
    set(MORVIK_STORE_FILE "${OrganizationName}/${ApplicationName}.conf" PARENT_SCOPE)
endfunction()
