// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One font of a ROM (size 2: 5 x 8, size 3: 7 x 10) as the font file formats
// read and write it, and the error every format reports bad input with.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometrie.h"
#include "core/glyph_store.h"
#include "platform/exceptions.h"

namespace kelvane::formats {

inline constexpr int kPremierCode = 1;
inline constexpr int kDernierCode = 255;

// A glyph's rows in ROM form: row r (0-based) is a byte whose bit 7 - c is
// column c (1-based), so column 1 is bit 6. Only the first hauteur rows and
// largeur columns are used; every other bit is 0.
using Lignes = std::array<std::uint8_t, kLignes>;

struct Fonte {
    int taille = 2;                    // 2 (5 x 8) or 3 (7 x 10)
    std::array<Lignes, 256> glyphes{}; // by code 1..255; [0] unused, always blank
    std::bitset<256> definis;          // the codes the source defines

    const GeometrieFonte& geometrie() const noexcept { return kelvane::geometrie(taille); }
    int largeur() const noexcept { return geometrie().largeur; }
    int hauteur() const noexcept { return geometrie().hauteur; }
    // Rows below the cell's baseline; the others are above it.
    int descente() const noexcept { return geometrie().descente; }
    // The bits of a row byte that hold the largeur columns (bit 6 down).
    std::uint8_t masque() const noexcept { return geometrie().masque(); }
    bool allume(int code, int ligne, int colonne) const noexcept { // 1-based
        return (glyphes[std::size_t(code)][std::size_t(ligne - 1)] & bitColonne(colonne)) != 0;
    }
    bool vide(int code) const noexcept;
};

// A font of that size with no glyph defined (all blank).
Fonte fonteVide(int taille);

// Plane `taille` (2 or 3) of the store, every glyph 1..255 defined.
Fonte depuisPolice(const Police& police, int taille);

// Writes the defined glyphs into plane `fonte.taille` of the store and
// returns, in increasing order, the codes whose pixels changed.
std::vector<int> versPolice(const Fonte& fonte, Police& police);

// The codes 1..255, in increasing order, whose glyphs differ (same sizes).
std::vector<int> differences(const Fonte& a, const Fonte& b);

// How a BDF or PCF font numbers its glyphs: by the Unicode character the
// calculator draws at each code, or by the codes themselves.
enum class Numerotation { Unicode, Codes };

// Bad input: a French message saying what is wrong and where ("ligne 12 :
// ..."), without the file's name, which the caller adds.
class ErreurFormat : public Exception {
public:
    using Exception::Exception;
};

} // namespace kelvane::formats
