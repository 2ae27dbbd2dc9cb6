// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A BDF font's own text, checked glyph by glyph before FreeType reads it.
// FreeType's BDF driver is lenient: it reads a negative BBX width, missing
// bitmap rows and rows that are not hexadecimal as blank or shifted pixels,
// drops a second glyph of the same number and the glyphs without one, and
// imports the rest without a word.
#include <string_view>

namespace kelvane::formats {

struct ControleBdf {
    int sansCode = 0; // glyphs with no number (ENCODING -1, or past Unicode), which FreeType drops
};

// Checks every glyph's ENCODING, BBX and BITMAP rows, that each glyph ends
// with ENDCHAR, and that CHARS counts the glyphs. Throws ErreurFormat naming
// the line, the glyph (its number and name) and the defect:
// "ligne 989 : glyphe 65 « A » : largeur -5 négative dans « BBX -5 8 0 -1 »".
ControleBdf controlerBdf(std::string_view octets);

} // namespace kelvane::formats
