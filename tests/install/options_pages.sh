#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What each program's --help says of its command line, its manual pages,
# English and French, say too, and so does the README for kelvane-font:
# - the same options (the README names every option of kelvane-font --help;
#   it also shows cmake's and ctest's, so only that way round);
# - the same values of --size and the same ranges with their defaults
#   (--scale N, 1 to 32 (default 4)), which are also the bounds the program
#   itself states when given a value outside them;
# - the same exit statuses;
# - for kelvane-font, the same rows above and below the baseline in each cell.
# An option, a value or a status changed in one and forgotten in another fails.
# Usage: options_pages.sh BUILD AVEC_EDITEUR
set -euo pipefail
build=$1 avec_editeur=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
export LC_ALL=C.UTF-8

echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# The options a text names: a dash or two and a letter, after a blank or an
# opening sign, so "kelvane-font" names none; a file name with a dot (as in
# "-- -essai.9xu") is not an option, a full stop after one is dropped.
options() {
  grep -oE '(^|[][ (|,"«])--?[A-Za-z][A-Za-z0-9._-]*' | sed -e 's/^[^-]*//' -e 's/\.*$//' |
    grep -v '\.' | LC_ALL=C sort -u || true
}

# A page's text as it reads: font changes and zero-width marks (\& \% \:)
# gone, roff's \- a dash and its no-break space a space.
texte_page() {
  sed -e 's/\\f[BIRP1-4]//g' -e 's/\\f([A-Z][A-Z]//g' -e 's/\\f\[[A-Z]*\]//g' -e 's/\\[&%:]//g' \
      -e 's/\\-/-/g' -e 's/\\~/ /g' "$1"
}

# A text as one line, Markdown's code marks gone: a sentence reads the same
# wherever its lines were broken.
une_ligne() {
  tr '\n\t`' '   ' | tr -s ' '
}

# The lists of values a text gives --size ("--size 2|3"), one a line.
tailles() {
  une_ligne | grep -oE -- '--size [0-9]+(\|[0-9]+)+' | LC_ALL=C sort -u || true
}

# The ranges a text gives with their default, "1 to 32 (default 4)" or
# "de 1 à 32 (4 par défaut)", one a line as 1-32:4.
bornes() {
  une_ligne | sed -E -e 's/([0-9]+) to ([0-9]+) \(default ([0-9]+)\)/\n@\1-\2:\3\n/g' \
                     -e 's/de ([0-9]+) à ([0-9]+) \(([0-9]+) par défaut\)/\n@\1-\2:\3\n/g' |
    sed -n 's/^@//p' | LC_ALL=C sort -u
}

# The rows a text puts above and below the baseline, "7 rows above it and 1
# below in 6 × 8, 8 and 2 in 8 × 10, all 5 above in the small font" or its
# French, as "7/1 8/2 5", one a line.
lignes_de_base() {
  une_ligne | sed -E 's/×/x/g; s/ ?x ?/x/g' |
    grep -oE '[0-9]+ (rangées|rows) (au-dessus|above)( it)? (et|and) [0-9]+ (au-dessous|below) (en|in) 6x8, [0-9]+ (au-dessus |above )?(et|and) [0-9]+ (au-dessous |below )?(en|in) 8x10, (les|all) [0-9]+ (au-dessus|above)' |
    sed -E 's/^([0-9]+) [^0-9]* ([0-9]+) [^0-9]* 6x8, ([0-9]+) [^0-9]* ([0-9]+) [^0-9]* 8x10, [a-z]+ ([0-9]+) .*/\1\/\2 \3\/\4 \5/' |
    LC_ALL=C sort -u || true
}

# The exit statuses the first sentence on them lists, after "Code de sortie :"
# (--help) or "Exit status" (README): "0 réussite, 1 échec (…), 2 …". The
# first only: a later one may give a single command's own statuses.
statuts_phrase() {
  une_ligne | { grep -oE '(Code de sortie :|[Ee]xit status) [^.]*\.' || true; } | sed -n 1p |
    sed -E 's/^(Code de sortie :|[Ee]xit status) //' | tr ',' '\n' |
    sed -nE 's/^ *([0-9]+) .*/\1/p' | LC_ALL=C sort -u
}

# The exit statuses a page's EXIT STATUS (STATUT DE SORTIE) section lists.
statuts_page() {
  texte_page "$1" | awk '/^\.SH / { dans = ($0 ~ /^\.SH "?(EXIT STATUS|STATUT DE SORTIE)"?$/); next }
                         dans && /^(\.B )?[0-9]+$/ { print $NF }' | LC_ALL=C sort -u
}

# Fails unless the two lists are the same, showing how they differ.
pareil() {
  local quoi=$1 nom_a=$2 a=$3 nom_b=$4 b=$5
  diff -u --label "$nom_a" --label "$nom_b" <(echo "$a") <(echo "$b") >&2 || echec "$nom_b : pas les mêmes $quoi que $nom_a"
}

programmes=(kelvane-font)
[ "$avec_editeur" = 1 ] && programmes+=(kelvane)
for programme in "${programmes[@]}"; do
  aide_texte=$("$build/$programme" --help)
  aide=$(options <<<"$aide_texte")
  [ -n "$aide" ] || echec "$programme --help : aucune option"
  pages=("$build/packaging/share/$programme.1" "$build/packaging/share/fr/$programme.1")
  for page in "${pages[@]}"; do
    [ -f "$page" ] || echec "pas de $page"
    pareil options "$programme --help" "$aide" "$page" "$(texte_page "$page" | options)"
  done
  # The statuses are in the help and the README for kelvane-font only; the
  # two pages agree in any case.
  pareil "statuts de sortie" "${pages[0]}" "$(statuts_page "${pages[0]}")" "${pages[1]}" "$(statuts_page "${pages[1]}")"
  [ -n "$(statuts_page "${pages[0]}")" ] || echec "${pages[0]} : aucun statut de sortie"
done

# kelvane-font: its README section, and the bounds the program states.
aide_texte=$("$build/kelvane-font" --help)
readme=$(cat "$source/README.md")
absentes=$(LC_ALL=C comm -23 <(options <<<"$aide_texte") <(options <<<"$readme"))
[ -z "$absentes" ] || echec "README.md : options de kelvane-font --help absentes :"$'\n'"$absentes"

# The program's own bounds: each command of the help's usage given 0, which
# no option takes, says "n'est pas un entier de 1 à 32"; a command the
# option does not apply to says so instead.
bornes_programme() {
  local option=$1 commande
  for commande in $(sed -nE 's/^ *kelvane-font ([a-z]+) .*/\1/p' <<<"$aide_texte"); do
    "$build/kelvane-font" "$commande" "$option" 0 2>&1 | sed -nE 's/.* de ([0-9]+) à ([0-9]+)$/\1-\2/p' || true
  done | LC_ALL=C sort -u
}
echelles=$(bornes_programme --scale)
[ -n "$echelles" ] || echec "kelvane-font --scale 0 : aucune borne annoncée"
pareil "bornes de --scale" "kelvane-font --scale 0" "$echelles" "kelvane-font --help" \
  "$(bornes <<<"$aide_texte" | sed 's/:.*//' | LC_ALL=C sort -u)"
valeurs=$(bornes_programme --size | awk -F- '{ l = $1; for (v = $1 + 1; v <= $2; v++) l = l "|" v; print "--size " l }')
[ -n "$valeurs" ] || echec "kelvane-font --size 0 : aucune borne annoncée"
pareil "valeurs de --size" "kelvane-font --size 0" "$valeurs" "kelvane-font --help" "$(tailles <<<"$aide_texte")"

# The help against the pages and the README.
statuts=$(statuts_phrase <<<"$aide_texte")
[ -n "$statuts" ] || echec "kelvane-font --help : aucun code de sortie"
bases=$(lignes_de_base <<<"$aide_texte")
[ -n "$bases" ] || echec "kelvane-font --help : aucune ligne de base"
for texte in "$build/packaging/share/kelvane-font.1" "$build/packaging/share/fr/kelvane-font.1" "$source/README.md"; do
  case $texte in
    *.md) lu=$(cat "$texte") statuts_lus=$(statuts_phrase <"$texte") ;;
    *) lu=$(texte_page "$texte") statuts_lus=$(statuts_page "$texte") ;;
  esac
  pareil "valeurs de --size" "kelvane-font --help" "$(tailles <<<"$aide_texte")" "$texte" "$(tailles <<<"$lu")"
  pareil "bornes et valeurs par défaut" "kelvane-font --help" "$(bornes <<<"$aide_texte")" "$texte" \
    "$(bornes <<<"$lu")"
  pareil "statuts de sortie" "kelvane-font --help" "$statuts" "$texte" "$statuts_lus"
  pareil "rangées autour de la ligne de base" "kelvane-font --help" "$bases" "$texte" "$(lignes_de_base <<<"$lu")"
done
echo "options, valeurs, bornes, statuts et lignes de base vérifiés : ${programmes[*]}"
