# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the install tests: what an install holds, and failing loudly.
# Sourced with APP_ID and AVEC_EDITEUR (0 or 1) set.

TAILLES_ICONES=(16 24 32 48 64 128 256)

echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# The files of a plain install, relative to its prefix, sorted.
fichiers_installes() {
  {
    echo bin/kelvane-font
    echo share/man/man1/kelvane-font.1
    echo share/man/fr/man1/kelvane-font.1
    echo share/doc/kelvane/NEWS.md
    echo share/doc/kelvane/README.md
    echo share/doc/kelvane/copyright
    echo share/doc/kelvane/kelvane.ini.example
    if [ "$AVEC_EDITEUR" = 1 ]; then
      echo bin/kelvane
      echo "share/applications/$APP_ID.desktop"
      echo "share/metainfo/$APP_ID.metainfo.xml"
      echo "share/mime/packages/$APP_ID.xml"
      echo share/man/man1/kelvane.1
      echo share/man/fr/man1/kelvane.1
      for n in "${TAILLES_ICONES[@]}"; do echo "share/icons/hicolor/${n}x${n}/apps/$APP_ID.png"; done
    fi
  } | LC_ALL=C sort
}

# The files under a folder, relative to it, sorted.
fichiers_sous() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# Fails unless the command printed nothing at all (no error, no warning).
silencieux() {
  local sortie
  sortie=$("$@" 2>&1) || echec "$* : statut $?"$'\n'"$sortie"
  [ -z "$sortie" ] || echec "$* :"$'\n'"$sortie"
}

# The same for a command whose standard output is its work: only what it
# says on standard error counts.
sans_avertissement() {
  local sortie
  sortie=$("$@" 2>&1 >/dev/null) || echec "$* : statut $?"$'\n'"$sortie"
  [ -z "$sortie" ] || echec "$* :"$'\n'"$sortie"
}
