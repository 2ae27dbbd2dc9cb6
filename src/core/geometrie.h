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

    constexpr int octetsGlyphe() const noexcept { return hauteur; }
    // A region holds glyphs 1..kCaracteres, one after another.
    constexpr std::int64_t octetsRegion() const noexcept { return std::int64_t{kCaracteres} * octetsGlyphe(); }
    // The bits of a row byte that hold the columns: column c (1-based) is
    // bit 7 - c, so the used bits run from bit 6 down; bit 7 is never used.
    constexpr std::uint8_t masque() const noexcept { return std::uint8_t((0x7Fu >> largeur) ^ 0x7Fu); }
};

// Column c (1-based) of a row byte.
constexpr std::uint8_t bitColonne(int colonne) noexcept { return std::uint8_t(0x80u >> colonne); }

inline constexpr std::array<GeometrieFonte, 2> kGeometries = {{
    {2, 5, 8, "5 × 8", 1},
    {3, 7, 10, "7 × 10", 2},
}};

// Size 3's geometry for 3, size 2's for anything else (callers check sizes).
constexpr const GeometrieFonte& geometrie(int taille) noexcept { return kGeometries[taille == 3 ? 1 : 0]; }

static_assert(geometrie(2).octetsRegion() == 2040 && geometrie(3).octetsRegion() == 2550);
static_assert(geometrie(2).masque() == 0x7C && geometrie(3).masque() == 0x7F);

} // namespace kelvane
