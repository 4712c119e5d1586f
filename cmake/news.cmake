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
    set(days Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET days ${w} day)
    list(GET months ${i} month)
    if(d LESS 10)
        set(d 0${d})
    endif()
    set(${out} "${day}, ${d} ${month} ${y} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(_morvik_xml_text text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(morvik_read_news news package maintainer)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
    file(READ ${news} text)
    # Lines as a list; a semicolon in the text would split it, so it travels as a marker.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    list(APPEND lines "## end") # closes the last release

    set(xml "")
    set(deb "")
    set(version "")
    set(newest_date "")
    set(block "")          # the open paragraph or item, its lines joined
    set(kind "")           # p, li or empty
    set(list_open FALSE)   # a <ul> is open
    set(description "")    # XML of the open release's description
    set(entry "")          # changelog lines of the open release
    set(n 0)
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        string(REPLACE "<semicolon>" ";" line "${line}")
        set(block_ends FALSE)
        set(release_ends FALSE)
        set(starts "")
        if(line MATCHES "^## ")
            set(block_ends TRUE)
            set(release_ends TRUE)
        elseif(version STREQUAL "")
            continue()
        elseif(line STREQUAL "")
            set(block_ends TRUE)
        elseif(line MATCHES "^- (.*)$")
            set(block_ends TRUE)
            set(starts li)
        elseif(kind STREQUAL "li" AND line MATCHES "^  [^ ]")
        else()
            if(NOT kind STREQUAL "p")
                set(block_ends TRUE)
                set(starts p)
            endif()
        endif()
        if(NOT version STREQUAL "" AND NOT line MATCHES "^## ")
            string(LENGTH "${line}" length)
            if(length GREATER 76)
                message(FATAL_ERROR "${news}:${n}: more than 76 characters")
            endif()
        endif()

        # Close the open block.
        if(block_ends AND NOT kind STREQUAL "")
            _morvik_xml_text("${block}" block_xml)
            if(kind STREQUAL "li")
                if(NOT list_open)
                    string(APPEND description "        <ul>\n")
                    set(list_open TRUE)
                endif()
                string(APPEND description "          <li>${block_xml}</li>\n")
            else()
                string(APPEND description "        <p>${block_xml}</p>\n")
            endif()
            set(kind "")
            set(block "")
        endif()
        if(list_open AND (release_ends OR starts STREQUAL "p"))
            string(APPEND description "        </ul>\n")
            set(list_open FALSE)
        endif()
        if(release_ends AND NOT version STREQUAL "")
            _morvik_rfc2822_date(${date} deb_date)
            string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n"
                              "      <description>\n${description}      </description>\n"
                              "    </release>\n")
            string(APPEND deb "${package} (${version}) unstable; urgency=medium\n\n${entry}\n"
                              " -- ${maintainer}  ${deb_date}\n\n")
            set(version "")
            set(description "")
            set(entry "")
        endif()

        # Open what this line starts, or add it to the open block.
        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            set(date ${CMAKE_MATCH_2})
            if(newest_date STREQUAL "")
                set(newest_date ${date})
                if(NOT version STREQUAL PROJECT_VERSION)
                    message(FATAL_ERROR "${news}: the newest release is ${version}, the project is "
                                        "${PROJECT_VERSION}: add the notes of ${PROJECT_VERSION}")
                endif()
            endif()
        elseif(line MATCHES "^## ")
            # Not a release (say "## Unreleased"): skipped up to the next release.
        elseif(starts STREQUAL "li")
            string(REGEX REPLACE "^- " "" block "${line}")
            set(kind li)
            string(APPEND entry "  * ${block}\n")
        elseif(starts STREQUAL "p")
            set(block "${line}")
            set(kind p)
            string(APPEND entry "  * ${line}\n")
        elseif(NOT line STREQUAL "")
            string(STRIP "${line}" rest)
            string(APPEND block " ${rest}")
            string(APPEND entry "    ${rest}\n")
        endif()
    endforeach()
    if(newest_date STREQUAL "")
        message(FATAL_ERROR "${news}: no release heading \"## VERSION (YYYY-MM-DD)\"")
    endif()

    set(MORVIK_RELEASE_DATE ${newest_date} PARENT_SCOPE)
    set(MORVIK_RELEASES_XML "${xml}" PARENT_SCOPE)
    set(MORVIK_DEBIAN_CHANGELOG "${deb}" PARENT_SCOPE)
endfunction()
