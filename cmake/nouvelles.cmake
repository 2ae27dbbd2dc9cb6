# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# NEWS.md is the one changelog: each release a heading "## VERSION (DATE)"
# followed by a list of items. Read at configure time (again whenever it
# changes), it gives the day of the release being built and the Debian
# changelog, so neither is written twice.
include(${CMAKE_CURRENT_LIST_DIR}/dates.cmake)

# Sets KELVANE_DATE_VERSION (the newest release's YYYY-MM-DD, which must be
# PROJECT_VERSION's) and KELVANE_CHANGELOG_DEBIAN (the text of the package's
# changelog, one entry per release, newest first).
function(kelvane_lire_nouvelles fichier paquet)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fichier}")
  file(READ "${fichier}" texte)
  # One list item per line: a semicolon, or a square bracket (which keeps
  # cmake from splitting until it is closed), must not change the lines.
  string(REPLACE ";" "<pv>" texte "${texte}")
  string(REPLACE "[" "<co>" texte "${texte}")
  string(REPLACE "]" "<cf>" texte "${texte}")
  string(REPLACE "\n" ";" lignes "${texte}")

  set(debian "")
  set(date_premiere "")
  set(version "")
  set(n 0)
  foreach(ligne IN LISTS lignes)
    math(EXPR n "${n} + 1")
    string(REPLACE "<pv>" ";" ligne "${ligne}")
    string(REPLACE "<co>" "[" ligne "${ligne}")
    string(REPLACE "<cf>" "]" ligne "${ligne}")
    if(ligne MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
      if(version)
        string(APPEND debian "${pied}\n")
      endif()
      set(version "${CMAKE_MATCH_1}")
      set(date "${CMAKE_MATCH_2}")
      kelvane_date_debian("${date}" date_debian)
      if(NOT date_premiere)
        set(date_premiere "${date}")
        if(NOT version STREQUAL PROJECT_VERSION)
          message(FATAL_ERROR "${fichier}:${n}: the newest release is ${version}, the project's version is "
                              "${PROJECT_VERSION}: give the release its heading, or the project its version")
        endif()
      endif()
      string(APPEND debian "${paquet} (${version}) unstable; urgency=medium\n\n")
      set(pied "\n -- ${KELVANE_AUTEUR} <${KELVANE_COURRIEL}>  ${date_debian}\n")
    elseif(ligne MATCHES "^##")
      message(FATAL_ERROR "${fichier}:${n}: a release heading is \"## VERSION (YYYY-MM-DD)\"")
    elseif(NOT version OR ligne STREQUAL "")
      # The title and the introduction before the first release.
    elseif(ligne MATCHES "^- (.*)$")
      string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(ligne MATCHES "^  ([^ ].*)$")
      string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    else()
      message(FATAL_ERROR "${fichier}:${n}: a release lists items: \"- \" and their lines indented by two spaces")
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "${fichier}: no release heading \"## VERSION (YYYY-MM-DD)\"")
  endif()
  string(APPEND debian "${pied}")
  # Markdown's code marks mean nothing in a Debian changelog.
  string(REPLACE "`" "" debian "${debian}")
  set(KELVANE_DATE_VERSION "${date_premiere}" PARENT_SCOPE)
  set(KELVANE_CHANGELOG_DEBIAN "${debian}" PARENT_SCOPE)
endfunction()
