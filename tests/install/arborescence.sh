#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake --install into a temporary DESTDIR under another prefix: the tree it
# lays out, then each file through its ecosystem's validator, which must
# print neither an error nor a warning; then in place into a home folder's
# ~/.local, as the README says, with the desktop's caches brought up to date
# when the editor is installed (AVEC_EDITEUR 1; 0 in the Qt-free build,
# which installs kelvane-font alone).
# Usage: arborescence.sh BUILD AVEC_EDITEUR APP_ID VERSION
set -euo pipefail
build=$1 AVEC_EDITEUR=$2 APP_ID=$3 version=$4
source "$(dirname "$0")/commun.sh"
source=$(cd "$(dirname "$0")/../.." && pwd)
export LC_ALL=C.UTF-8

travail=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-installation.XXXXXX")
trap 'rm -rf "$travail"' EXIT
# The component named (everything is in it) so that cmake writes its own
# manifest, not the build folder's install_manifest.txt, which lists the
# user's install for its removal. Stripped, as the README installs: the
# programs' debugging data would name the source and build folders.
installer() {
  "$@" cmake --install "$build" --component Unspecified --strip "${options[@]}" >"$travail/install.log" 2>&1 ||
    echec "cmake --install"$'\n'"$(cat "$travail/install.log")"
}
options=(--prefix /opt/kelvane)
installer env DESTDIR="$travail/dest"

# Everything under the prefix, nothing elsewhere, and no trace of the build
# folder or of another prefix in what was installed.
[ "$(cd "$travail/dest" && find . -mindepth 1 -maxdepth 2)" = $'./opt\n./opt/kelvane' ] ||
  echec "installé hors du préfixe"
racine="$travail/dest/opt/kelvane"
diff <(fichiers_installes) <(fichiers_sous "$racine") || echec "fichiers installés"
# A sanitized build's programs name their source files for their reports, on
# purpose: there, only the files beside the programs are searched.
hors=()
[ "${KELVANE_SANITIZE:-0}" = 1 ] && hors=(--exclude-dir=bin)
! grep -rl "${hors[@]}" -e "$build" -e "$source" -e /usr/local "$racine" ||
  echec "chemin de construction dans l'installation"
# --version: the program and its version, then the same licence lines for
# both programs.
[ "$("$racine/bin/kelvane-font" --version | head -n 1)" = "kelvane-font $version" ] ||
  echec "kelvane-font --version installé"
"$racine/bin/kelvane-font" --version | grep -qF "Licence GPLv3+ : GNU GPL version 3 ou ultérieure" ||
  echec "kelvane-font --version : licence"
if [ "$AVEC_EDITEUR" = 1 ]; then
  [ "$("$racine/bin/kelvane" --version | head -n 1)" = "kelvane $version" ] || echec "kelvane --version installé"
  diff <("$racine/bin/kelvane" --version | tail -n +2) <("$racine/bin/kelvane-font" --version | tail -n +2) ||
    echec "--version : licences différentes"
fi

# The licence as Debian reads it: the copyright file's short form pointing at
# Debian's copy of the text.
copyright="$racine/share/doc/kelvane/copyright"
grep -qx "License: GPL-3+" "$copyright" && grep -qF '"/usr/share/common-licenses/GPL-3"' "$copyright" ||
  echec "$copyright : licence"

# The desktop program's files.
if [ "$AVEC_EDITEUR" = 1 ]; then
  # The desktop entry.
  bureau="$racine/share/applications/$APP_ID.desktop"
  silencieux desktop-file-validate "$bureau"
  for ligne in "Name=Kelvane" "Exec=kelvane %f" "Icon=$APP_ID" "Terminal=false" "StartupWMClass=kelvane" \
               "MimeType=application/x-ti89-rom;application/x-ti92plus-rom;application/x-voyage200-rom;"; do
    grep -qFx "$ligne" "$bureau" || echec "$bureau : pas de « $ligne »"
  done
  for cle in GenericName Comment; do
    grep -q "^$cle=[A-Za-z]" "$bureau" && grep -q "^$cle\[fr\]=" "$bureau" || echec "$bureau : $cle"
  done

  # The AppStream metainfo: valid, and listing the programs and the types.
  meta="$racine/share/metainfo/$APP_ID.metainfo.xml"
  sortie=$(appstreamcli validate --no-net "$meta" 2>&1) || echec "appstreamcli :"$'\n'"$sortie"
  ! grep -E '^[EWI]:' <<<"$sortie" || echec "appstreamcli :"$'\n'"$sortie"
  binaires=$'kelvane\nkelvane-font'
  [ "$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$meta")" = "$binaires" ] || echec "$meta : programmes"
  [ "$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$meta" | tr '\n' ';')" = \
    "$(sed -n 's/^MimeType=//p' "$bureau")" ] || echec "$meta : types"
  grep -qF "<release version=\"$version\"" "$meta" || echec "$meta : version"

  # The licence as AppStream reads it: the program's in the metainfo (its own
  # licence is AppStream's business).
  grep -qxF "  <project_license>GPL-3.0-or-later</project_license>" "$meta" || echec "$meta : licence"

  # The file types: well formed, and what the MIME database makes of them.
  mime="$racine/share/mime/packages/$APP_ID.xml"
  silencieux xmllint --noout "$mime"
  mkdir -p "$travail/mime/packages"
  cp "$mime" "$travail/mime/packages/"
  XDG_DATA_HOME=$travail silencieux update-mime-database "$travail/mime"
  for paire in "application/x-ti89-rom:*.89u" "application/x-ti92plus-rom:*.9xu" "application/x-voyage200-rom:*.v2u"; do
    grep -qF "$paire" "$travail/mime/globs2" || echec "globs2 : $paire"
    type=${paire%%:*}
    grep -q '<comment>[A-Z]' "$travail/mime/$type.xml" && grep -q '<comment xml:lang="fr">' "$travail/mime/$type.xml" ||
      echec "$type : commentaires"
  done

  # The icons: PNG of their size, the very files the build rendered.
  for n in "${TAILLES_ICONES[@]}"; do
    icone="share/icons/hicolor/${n}x${n}/apps/$APP_ID.png"
    file -b "$racine/$icone" | grep -q "^PNG image data, $n x $n," || echec "$icone : $(file -b "$racine/$icone")"
    cmp -s "$racine/$icone" "$build/packaging/icons/${n}x${n}/apps/$APP_ID.png" || echec "$icone : pas celle rendue"
  done
fi

# The manual pages, English and French, as man and groff read them (UTF-8,
# said so to groff's preconv, whose guess a few accents can mislead), each
# dated by the release.
for page in "$racine"/share/man/man1/*.1 "$racine"/share/man/fr/man1/*.1 \
            "$build"/packaging/share/*.1 "$build"/packaging/share/fr/*.1; do
  sans_avertissement env MANWIDTH=80 man --warnings -E UTF-8 -l "$page"
  # and on a terminal of the POSIX locale, which has no character beyond ASCII
  sans_avertissement env -u LC_ALL -u LANG MANWIDTH=80 man --warnings -l "$page"
  silencieux groff -K utf-8 -man -ww -z "$page"
  lexgrog "$page" >/dev/null || echec "$page : section NAME ou NOM"
done
for page in "$racine"/share/man/man1/*.1 "$racine"/share/man/fr/man1/*.1; do
  man -l "$page" >"$travail/page.txt"
  grep -q "Kelvane $version" "$travail/page.txt" || echec "version de la page $page"
done
# The French pages have the sections a French reader looks for.
for page in "$build"/packaging/share/fr/*.1; do
  sections=$(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$page")
  for section in NOM SYNOPSIS DESCRIPTION OPTIONS "STATUT DE SORTIE" FICHIERS EXEMPLES "VOIR AUSSI"; do
    grep -qxF "$section" <<<"$sections" || echec "$page : pas de section $section"
  done
done

# Installed in place, as into ~/.local: the desktop's caches then know the
# types and which program opens them.
options=(--prefix "$travail/home/.local")
installer env HOME="$travail/home"
share="$travail/home/.local/share"
diff <(fichiers_installes) <(fichiers_sous "$travail/home/.local" | grep -v -e '^share/mime/[^p]' -e mimeinfo.cache) ||
  echec "fichiers installés sur place"
if [ "$AVEC_EDITEUR" = 1 ]; then
  grep -qxF "application/x-ti89-rom=$APP_ID.desktop;" "$share/applications/mimeinfo.cache" || echec "mimeinfo.cache"
  grep -qF "application/x-ti92plus-rom:*.9xu" "$share/mime/globs2" || echec "globs2 sur place"
fi

# Removed by the README's own commands, on this install's manifest: nothing
# of Kelvane's is left, and the caches forget it. Without the editor there
# are no caches to bring up to date, and the README says to skip that line.
retrait=$(awk '/^## Install$/ {dans = 1; next} dans && /^## / {exit}
               dans && /^```/ {code = !code; bloc += code; next} dans && code && bloc == 2' "$source/README.md")
grep -q install_manifest.txt <<<"$retrait" || echec "README : commandes de retrait introuvables"$'\n'"$retrait"
retrait=${retrait//build\/install_manifest.txt/$build/install_manifest_Unspecified.txt}
[ "$AVEC_EDITEUR" = 1 ] || retrait=$(grep -v '^update-' <<<"$retrait")
HOME="$travail/home" bash -euo pipefail -c "$retrait" >"$travail/retrait.log" 2>&1 ||
  echec "retrait"$'\n'"$(cat "$travail/retrait.log")"
reste=$(cd "$travail/home" && find . -iname '*kelvane*')
[ -z "$reste" ] || echec "reste après le retrait :"$'\n'"$reste"
[ "$AVEC_EDITEUR" = 0 ] || ! grep -rqiE 'kelvane|89u|9xu|v2u' "$share/applications" "$share/mime" --exclude-dir=packages ||
  echec "caches après le retrait"
echo "installation vérifiée"
