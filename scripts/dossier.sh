#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The folder of one of the builds of CMakePresets.json, as its binaryDir
# names it, absolute: build for the default one (or $KELVANE_BUILD_DIR),
# build-<name> for the others.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset=${1:-default}
if [ "$preset" = default ]; then
  realpath -m "${KELVANE_BUILD_DIR:-$root/build}"
else
  echo "$root/build-$preset"
fi
