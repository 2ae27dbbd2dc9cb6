// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The demo ROM's two fonts: size 2 (5 x 8) is shared with the formats,
// size 3 (7 x 10) is the demo's own.
#include "formats/dessins.h"

namespace kelvane::demo {

using dessins::lireDessins;
using dessins::police5x8;
using dessins::PoliceDessinee;

const PoliceDessinee& police7x10();

} // namespace kelvane::demo
