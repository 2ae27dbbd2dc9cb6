// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two fonts of a ROM, sizes 2 and 3: a glyph's size, how its rows are
// stored and how much room a font takes. Everything that knows these numbers
// reads them here.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/glyph_store.h"

namespace kelvane {

struct GeometrieFonte {
    int taille;           // 2 or 3
    int largeur;          // columns of a glyph
    int hauteur;          // rows of a glyph, one byte each in the ROM
    std::string_view nom; // "5 × 8", as the messages show it
    int descente;         // rows below the baseline (the BDF export's and import's)
    int largeurCase;      // columns of the cell the calculator draws: the glyph's and one
                          // more on the left (bit 7), blank in most glyphs

    constexpr int octetsGlyphe() const noexcept { return hauteur; }
    // A region holds glyphs 1..kCaracteres, one after another.
    constexpr std::int64_t octetsRegion() const noexcept { return std::int64_t{kCaracteres} * octetsGlyphe(); }
    // The bits of a row byte that hold the columns: column c (1-based) is
    // bit 7 - c, so the used bits run from bit 6 down; bit 7 is the cell's
    // left column, not the glyph's.
    constexpr std::uint8_t masque() const noexcept { return std::uint8_t((0x7Fu >> largeur) ^ 0x7Fu); }
    // The bits of the whole cell: bit 7 down, largeurCase of them.
    constexpr std::uint8_t masqueCase() const noexcept { return std::uint8_t(0xFF00u >> largeurCase); }
};

// Column c of a row byte, the cell's left column being 0 and the glyph's
// columns 1 up: bit 7 - c. Every reader and writer of row bytes counts
// columns through it.
constexpr std::uint8_t bitColonne(int colonne) noexcept { return std::uint8_t(0x80u >> colonne); }

inline constexpr std::array<GeometrieFonte, 2> kGeometries = {{
    {2, 5, 8, "5 × 8", 1, 6},
    {3, 7, 10, "7 × 10", 2, 8},
}};

// Size 3's geometry for 3, size 2's for anything else (callers check sizes).
constexpr const GeometrieFonte& geometrie(int taille) noexcept { return kGeometries[taille == 3 ? 1 : 0]; }

// The other of the two sizes the window edits, 2 and 3.
constexpr int autreTaille(int taille) noexcept { return taille == 3 ? 2 : 3; }

// How every writer puts a glyph's row into a ROM: the bits of `masque` take
// the row's pixels and every other bit keeps what the file holds there. The
// calculators draw in a cell wider than the glyph and real fonts use its
// extra column, so a bit the writer does not own is never cleared.
constexpr std::uint8_t remplacerBits(std::uint8_t surDisque, std::uint8_t pixels, std::uint8_t masque) noexcept {
    return std::uint8_t((surDisque & ~masque) | (pixels & masque));
}

static_assert(geometrie(2).octetsRegion() == 2040 && geometrie(3).octetsRegion() == 2550);
static_assert(geometrie(2).masque() == 0x7C && geometrie(3).masque() == 0x7F);
static_assert(geometrie(2).masqueCase() == 0xFC && geometrie(3).masqueCase() == 0xFF);

// What every font of the calculators draws, whatever its size: a blank
// space, and the digits and the Latin capital and small letters. Telling a
// font from other bytes rests on these.
inline constexpr int kCodeEspace = ' ';
constexpr bool dessineeParToutePolice(int code) noexcept {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// The third font, size 1, the small proportional one of menus and the status
// line: for each code a record of a width byte (0 to 8 pixels) then 5 row
// bytes, bit 7 on the left.
inline constexpr int kOctetsPetite = 6;
inline constexpr int kLignesPetite = 5;
inline constexpr int kLargeurPetiteMax = 8;
inline constexpr std::int64_t kOctetsRegionPetite = std::int64_t{kCaracteres} * kOctetsPetite; // codes 1..255

// Bytes of one record of size `taille` (1, 2 or 3): a glyph's rows, after the
// width byte in the small font; and of a region of them, codes 1 to 255.
constexpr int octetsParFiche(int taille) noexcept {
    return taille == 1 ? kOctetsPetite : geometrie(taille).octetsGlyphe();
}
constexpr std::int64_t octetsRegion(int taille) noexcept { return std::int64_t{kCaracteres} * octetsParFiche(taille); }
// Its capitals, digits and full stop fill the 5 rows down to the last: its
// baseline is under them, no row below it (the BDF export's and import's).
inline constexpr int kDescentePetite = 0;

// The calculators keep the three fonts in one block, each from code 0: the
// 6 × 8 font (256 × 8 bytes), the small one (256 × 6), the 8 × 10 font
// (256 × 10). Where glyph 1 of each lies from the block's start:
inline constexpr std::int64_t kBlocTaille2 = 8;
inline constexpr std::int64_t kBlocPetite = 0x800 + kOctetsPetite;
inline constexpr std::int64_t kBlocTaille3 = 0xE00 + 10;

// Where that layout puts glyph 1 of the small font, from where glyph 1 of
// the size-2 font lies: po2 + 0x7FE.
constexpr std::int64_t petiteSelonDisposition(std::int64_t po2) noexcept { return po2 - kBlocTaille2 + kBlocPetite; }
static_assert(petiteSelonDisposition(0) == 0x7FE);

} // namespace kelvane
