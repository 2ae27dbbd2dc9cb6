// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// BDF and PCF fonts (.pcf.gz included) read through FreeType's own drivers,
// from the file's bytes in memory.
#include <string_view>

#include "formats/fonte.h"

namespace kelvane::formats {

// Which calculator code a glyph goes to. By its charset: ISO10646-1 and
// ISO8859-1 through the calculator's character set (code point -> code),
// our own Kelvane-Rom by number, any other refused. Or by number whatever
// the charset (--codes).
enum class Codage { SelonJeu, ParNumeros };

struct LectureBitmap {
    Fonte fonte;       // the glyphs that have a calculator code are defined
    int horsPlage = 0; // glyphs whose number the calculator has no code for, ignored
    int sansCode = 0;  // BDF glyphs with no number at all (ENCODING -1), ignored
};

// Reads the font into a cell of size `taille` (2: 5 x 8, 3: 7 x 10). Its
// baseline goes on the cell's (7 rows above it and 1 below in 5 x 8, 8 and 2
// in 7 x 10), and each glyph sits by its own offsets from it. A glyph with a pixel on outside the cell is an
// ErreurFormat naming its code, unless `rogner`: then such pixels are dropped.
// Bytes that are not a BDF or PCF font, a charset `codage` refuses, and a
// BDF that gives one ENCODING to two glyphs throw ErreurFormat too.
LectureBitmap lireBdfPcf(std::string_view octets, int taille, bool rogner, Codage codage = Codage::SelonJeu);

} // namespace kelvane::formats
