#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the editor on a virtual X server and saves a picture of the screen.
# Usage: scripts/screenshot.sh OUT.png [seconds to wait before the shot]
# The program is $KELVANE_EXE, else kelvane in $KELVANE_BUILD_DIR or ./build.
set -euo pipefail
out="${1:?usage: $0 OUT.png [seconds]}"
wait_s="${2:-2}"
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="${KELVANE_EXE:-$("$root/scripts/dossier.sh")/kelvane}"
[ -x "$exe" ] || { echo "no program at $exe (build first)" >&2; exit 1; }
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
export XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$(mktemp -d)}"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$1" & pid=$!
  sleep "$3"
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' screenshot "$exe" "$out" "$wait_s"
echo "$out"
