# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# KELVANE_SANITIZE: every program built here runs with our sanitizer settings
# and the Qt leak suppressions (cmake/sanitizers.cpp, cmake/lsan.supp).
# Called once every folder has been added, so later programs are covered too.

# The executables defined in `dossier` and below it.
function(kelvane_executables dossier resultat)
  get_property(cibles DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
  set(liste)
  foreach(cible IN LISTS cibles)
    get_target_property(type ${cible} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND liste ${cible})
    endif()
  endforeach()
  foreach(s IN LISTS sous)
    kelvane_executables(${s} autres)
    list(APPEND liste ${autres})
  endforeach()
  set(${resultat} ${liste} PARENT_SCOPE)
endfunction()

function(kelvane_sanitize_programs)
  add_library(kelvane_sanitizers OBJECT ${PROJECT_SOURCE_DIR}/cmake/sanitizers.cpp)
  target_compile_definitions(kelvane_sanitizers PRIVATE
    KELVANE_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  kelvane_executables(${PROJECT_SOURCE_DIR} programmes)
  foreach(programme IN LISTS programmes)
    target_link_libraries(${programme} PRIVATE kelvane_sanitizers)
  endforeach()
endfunction()
