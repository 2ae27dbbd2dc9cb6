# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A release's day (YYYY-MM-DD) in the forms the tools want it: seconds since
# 1970 for SOURCE_DATE_EPOCH (the manual pages' date), and the Debian
# changelog's RFC 2822 date. Noon UTC, so the day is the same in every zone.

# Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
function(kelvane_jours date resultat)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "date \"${date}\": YYYY-MM-DD expected")
  endif()
  set(y ${CMAKE_MATCH_1})
  set(m ${CMAKE_MATCH_2})
  set(d ${CMAKE_MATCH_3})
  # Leading zeros dropped: math() must not read 08 as octal.
  string(REGEX REPLACE "^0" "" m "${m}")
  string(REGEX REPLACE "^0" "" d "${d}")
  # Years start in March, so February's leap day ends a year.
  math(EXPR y "${y} - (14 - ${m}) / 12")
  math(EXPR ere "${y} / 400")
  math(EXPR annee "${y} - ${ere} * 400")
  math(EXPR jour_annee "(153 * ((${m} + 9) % 12) + 2) / 5 + ${d} - 1")
  math(EXPR jour_ere "${annee} * 365 + ${annee} / 4 - ${annee} / 100 + ${jour_annee}")
  math(EXPR jours "${ere} * 146097 + ${jour_ere} - 719468")
  set(${resultat} ${jours} PARENT_SCOPE)
endfunction()

function(kelvane_date_epoch date resultat)
  kelvane_jours("${date}" jours)
  math(EXPR secondes "${jours} * 86400 + 43200")
  set(${resultat} ${secondes} PARENT_SCOPE)
endfunction()

function(kelvane_date_debian date resultat)
  kelvane_jours("${date}" jours)
  math(EXPR j "(${jours} + 4) % 7")   # 1970-01-01 was a Thursday
  set(noms_jours Sun Mon Tue Wed Thu Fri Sat)
  list(GET noms_jours ${j} nom_jour)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-([0-9]+)$" _ "${date}")
  math(EXPR m "${CMAKE_MATCH_2} - 1")
  set(noms_mois Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET noms_mois ${m} nom_mois)
  set(${resultat} "${nom_jour}, ${CMAKE_MATCH_3} ${nom_mois} ${CMAKE_MATCH_1} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
