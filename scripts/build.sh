#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds into ./build (or $KELVANE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVANE_BUILD_DIR:-$root/build}"
# CI (which sets CI) lets no warning through.
werror=()
[ -n "${CI:-}" ] && werror=(-DKELVANE_WERROR=ON)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
