# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# morvik_read_news(NEWS_FILE PACKAGE MAINTAINER)
#
# Reads the release notes: each release is a heading "## VERSION (YYYY-MM-DD)" followed by
# paragraphs and "- " items (an item goes on over lines indented by two spaces); other headings,
# and what comes before the first release, are not release notes. Sets in the caller's scope:
#   MORVIK_RELEASE_DATE      the date of the newest release
#   MORVIK_RELEASES_XML      the <release> elements of the AppStream metainfo, newest first
#   MORVIK_DEBIAN_CHANGELOG  the Debian changelog of PACKAGE, one entry per release
# The newest release must be PROJECT_VERSION, so a new version cannot ship without its notes.
# Lines are at most 76 characters, so the changelog's stay within the 80 Debian allows.

# "Sat, 12 Dec 2026 00:00:00 +0000" for "2026-12-12".
function(_morvik_rfc2822_date iso out)
    string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" _ "${iso}")
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    # Sakamoto's day of the week, 0 for Sunday.
    set(t 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR i "${m} - 1")
    list(GET t ${i} ti)
    set(yy ${y})
    if(m LESS 3)
        math(EXPR yy "${y} - 1")
    endif()
    math(EXPR w "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${ti} + ${d}) % 7")
    set(dias Sun Mon Tue Wed Thu Fri Sat)
    set(meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET dias ${w} dia)
    list(GET meses ${i} mes)
    if(d LESS 10)
        set(d 0${d})
    endif()
    set(${out} "${dia}, ${d} ${mes} ${y} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(_morvik_xml_text texto out)
    string(REPLACE "&" "&amp;" texto "${texto}")
    string(REPLACE "<" "&lt;" texto "${texto}")
    string(REPLACE ">" "&gt;" texto "${texto}")
    string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" texto "${texto}")
    set(${out} "${texto}" PARENT_SCOPE)
endfunction()

function(morvik_read_news news package maintainer)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
    file(READ ${news} texto)
    # Lines as a list; a semicolon in the text would split it, so it travels as a marker.
    string(REPLACE ";" "<semicolon>" texto "${texto}")
    string(REPLACE "\n" ";" linhas "${texto}")
    list(APPEND linhas "## end") # closes the last release

    set(xml "")
    set(deb "")
    set(versao "")
    set(data_recente "")
    set(bloco "")      # the open paragraph or item, its lines joined
    set(tipo "")       # p, li or empty
    set(lista FALSE)   # a <ul> is open
    set(descricao "")  # XML of the open release's description
    set(entrada "")    # changelog lines of the open release
    set(n 0)
    foreach(linha IN LISTS linhas)
        math(EXPR n "${n} + 1")
        string(REPLACE "<semicolon>" ";" linha "${linha}")
        set(fim_bloco FALSE)
        set(fim_release FALSE)
        set(novo "")
        if(linha MATCHES "^## ")
            set(fim_bloco TRUE)
            set(fim_release TRUE)
        elseif(versao STREQUAL "")
            continue()
        elseif(linha STREQUAL "")
            set(fim_bloco TRUE)
        elseif(linha MATCHES "^- (.*)$")
            set(fim_bloco TRUE)
            set(novo li)
        elseif(tipo STREQUAL "li" AND linha MATCHES "^  [^ ]")
        else()
            if(NOT tipo STREQUAL "p")
                set(fim_bloco TRUE)
                set(novo p)
            endif()
        endif()
        if(NOT versao STREQUAL "" AND NOT linha MATCHES "^## ")
            string(LENGTH "${linha}" comprimento)
            if(comprimento GREATER 76)
                message(FATAL_ERROR "${news}:${n}: more than 76 characters")
            endif()
        endif()

        # Close the open block.
        if(fim_bloco AND NOT tipo STREQUAL "")
            _morvik_xml_text("${bloco}" bloco_xml)
            if(tipo STREQUAL "li")
                if(NOT lista)
                    string(APPEND descricao "        <ul>\n")
                    set(lista TRUE)
                endif()
                string(APPEND descricao "          <li>${bloco_xml}</li>\n")
            else()
                string(APPEND descricao "        <p>${bloco_xml}</p>\n")
            endif()
            set(tipo "")
            set(bloco "")
        endif()
        if(lista AND (fim_release OR novo STREQUAL "p"))
            string(APPEND descricao "        </ul>\n")
            set(lista FALSE)
        endif()
        if(fim_release AND NOT versao STREQUAL "")
            _morvik_rfc2822_date(${data} data_deb)
            string(APPEND xml "    <release version=\"${versao}\" date=\"${data}\">\n"
                              "      <description>\n${descricao}      </description>\n"
                              "    </release>\n")
            string(APPEND deb "${package} (${versao}) unstable; urgency=medium\n\n${entrada}\n"
                              " -- ${maintainer}  ${data_deb}\n\n")
            set(versao "")
            set(descricao "")
            set(entrada "")
        endif()

        # Open what this line starts, or add it to the open block.
        if(linha MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            set(versao ${CMAKE_MATCH_1})
            set(data ${CMAKE_MATCH_2})
            if(data_recente STREQUAL "")
                set(data_recente ${data})
                if(NOT versao STREQUAL PROJECT_VERSION)
                    message(FATAL_ERROR "${news}: the newest release is ${versao}, the project is "
                                        "${PROJECT_VERSION}: add the notes of ${PROJECT_VERSION}")
                endif()
            endif()
        elseif(linha MATCHES "^## ")
            # Not a release (say "## Unreleased"): skipped up to the next release.
        elseif(novo STREQUAL "li")
            string(REGEX REPLACE "^- " "" bloco "${linha}")
            set(tipo li)
            string(APPEND entrada "  * ${bloco}\n")
        elseif(novo STREQUAL "p")
            set(bloco "${linha}")
            set(tipo p)
            string(APPEND entrada "  * ${linha}\n")
        elseif(NOT linha STREQUAL "")
            string(STRIP "${linha}" resto)
            string(APPEND bloco " ${resto}")
            string(APPEND entrada "    ${resto}\n")
        endif()
    endforeach()
    if(data_recente STREQUAL "")
        message(FATAL_ERROR "${news}: no release heading \"## VERSION (YYYY-MM-DD)\"")
    endif()

    set(MORVIK_RELEASE_DATE ${data_recente} PARENT_SCOPE)
    set(MORVIK_RELEASES_XML "${xml}" PARENT_SCOPE)
    set(MORVIK_DEBIAN_CHANGELOG "${deb}" PARENT_SCOPE)
endfunction()
