# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack on the staged tree just before it is packed: what Debian's
# policy wants of a package but a plain install does not need. Programs are
# stripped as Debian's own tools strip them; manual pages and the changelog
# are compressed with gzip -9n (no name, no time stamp: reproducible).
set(racine "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB programmes "${racine}/bin/*")
foreach(programme IN LISTS programmes)
  execute_process(COMMAND "${CPACK_KELVANE_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${programme}" RESULT_VARIABLE echec)
  if(echec)
    message(FATAL_ERROR "strip ${programme}: ${echec}")
  endif()
endforeach()

function(compresser source cible)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${cible}" RESULT_VARIABLE echec)
  if(echec)
    message(FATAL_ERROR "gzip ${source}: ${echec}")
  endif()
endfunction()

file(GLOB_RECURSE pages "${racine}/share/man/*.[1-9]")
foreach(page IN LISTS pages)
  compresser("${page}" "${page}.gz")
  file(REMOVE "${page}")
endforeach()
compresser("${CPACK_KELVANE_CHANGELOG}" "${racine}/share/doc/kelvane/changelog.gz")
