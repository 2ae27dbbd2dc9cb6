// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The demo ROMs' three fonts, drawn in tools/polices/: glyphs of X11's
// public-domain misc-fixed fonts for the characters they have, Kelvane's
// own drawings for the others, so that every code of the calculators'
// character set shows its character.
#include "art_police.h"

namespace kelvane::demo {

// Size 1 (the small proportional font), 2 (6 x 8) or 3 (8 x 10), every code
// 1..255 drawn; code 0 is blank.
const ArtPolice& policeDemo(int taille);

} // namespace kelvane::demo
