# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# One manual page from its scdoc source, run at build time:
#   cmake -DSCDOC=scdoc -DSOURCE=x.1.scd -DDATEE=work/x.1.scd -DSORTIE=x.1
#         -DVERSION=1.00 -DEPOQUE=<seconds> -P page.cmake
# The source's @PROJECT_VERSION@ becomes VERSION (in DATEE, a copy) and the
# page's date is the release's day (EPOQUE), so the page is the same on
# every build.
set(PROJECT_VERSION "${VERSION}")
configure_file("${SOURCE}" "${DATEE}" @ONLY)
set(ENV{SOURCE_DATE_EPOCH} "${EPOQUE}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${DATEE}" OUTPUT_VARIABLE roff
                ERROR_VARIABLE erreur RESULT_VARIABLE echec)
if(echec)
  message(FATAL_ERROR "scdoc ${SOURCE} : ${erreur}")
endif()
# Two characters that scdoc passes through and an ASCII terminal lacks: the
# no-break space, which French puts before « : » and « ; », becomes roff's
# own; the ellipsis falls back to three dots where the terminal has none.
# Hyphenation stays off past .TH, which turns it back on: groff would cut
# French words by English rules.
set(insecable " ")   # U+00A0, written as itself: cmake has no escape for it
string(REPLACE "${insecable}" "\\~" roff "${roff}")
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.if !c\\\\[u2026] .char \\\\[u2026] \\\\&...\n.nh\n" roff "${roff}")
file(WRITE "${SORTIE}" "${roff}")
