#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds one of the builds of CMakePresets.json, `default`
# unless named first (scripts/build.sh no-qt), into its folder: build for
# the default one (or $KELVANE_BUILD_DIR), build-<name> for the others.
# Further arguments go to cmake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset=default
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  preset=$1
  shift
fi
build=$("$root/scripts/dossier.sh" "$preset")
# CI (which sets CI) lets no warning through.
werror=()
[ -n "${CI:-}" ] && werror=(-DKELVANE_WERROR=ON)
(cd "$root" && cmake --preset "$preset" -B "$build" "${werror[@]}" "$@" >/dev/null)
cmake --build "$build" -j"$(nproc)"
