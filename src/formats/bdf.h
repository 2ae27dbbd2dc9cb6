// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// BDF 2.1 form of a font, for bitmap-font editors, X11's font tools and
// fontconfig: one font of one size, all 255 glyphs, each glyph the whole
// cell (6 x 8, 8 x 10, or 8 x 5 for the small font), its left column one
// left of the origin, and the calculator's advance: the cell, or the small
// font's width (a proportional font). Glyphs are encoded by the Unicode
// character the calculator draws (ISO10646-1), or by their codes (our own
// charset "Kelvane-Rom"). Read back through lecture_freetype.h.
#include <string>

#include "formats/fonte.h"

namespace kelvane::formats {

std::string ecrireBdf(const Fonte& fonte, Numerotation numerotation = Numerotation::Unicode);

} // namespace kelvane::formats
