#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Each manual page, English and French, names the same options as its
# program's --help, and the README every option of kelvane-font's --help (it
# also shows cmake's and ctest's, so only that way round): an option added to
# one and forgotten in another fails.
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
# gone, roff's \- a dash.
texte_page() {
  sed -e 's/\\f[BIRP1-4]//g' -e 's/\\f([A-Z][A-Z]//g' -e 's/\\f\[[A-Z]*\]//g' -e 's/\\[&%:]//g' \
      -e 's/\\-/-/g' "$1"
}

programmes=(kelvane-font)
[ "$avec_editeur" = 1 ] && programmes+=(kelvane)
for programme in "${programmes[@]}"; do
  aide=$("$build/$programme" --help | options)
  [ -n "$aide" ] || echec "$programme --help : aucune option"
  for page in "$build/packaging/share/$programme.1" "$build/packaging/share/fr/$programme.1"; do
    [ -f "$page" ] || echec "pas de $page"
    diff -u --label "$programme --help" --label "$page" <(echo "$aide") <(texte_page "$page" | options) ||
      echec "$page : options différentes de celles de $programme --help"
  done
  if [ "$programme" = kelvane-font ]; then
    absentes=$(LC_ALL=C comm -23 <(echo "$aide") <(options <"$source/README.md"))
    [ -z "$absentes" ] || echec "README.md : options de $programme --help absentes :"$'\n'"$absentes"
  fi
done
echo "options des pages vérifiées : ${programmes[*]}"
