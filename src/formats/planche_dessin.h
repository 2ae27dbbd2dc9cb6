// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a sheet's cells are, and drawing one: shared by the sheet and diff's
// picture, which holds four.
#include "formats/dessin_pixels.h"
#include "formats/fonte.h"
#include "formats/png.h"

namespace kelvane::formats {

inline constexpr int kCases = 16; // cells a row, and rows

struct Quadrillage {
    Forme forme;                   // the font's cell
    int largeur, hauteur, echelle; // the cell's size, and S

    int pasX() const { return largeur * echelle + 1; }
    int pasY() const { return hauteur * echelle + 1; }
    int largeurImage() const { return kCases * pasX() + 1; }
    int hauteurImage() const { return kCases * pasY() + 1; }
    int x(int code) const { return 1 + code % kCases * pasX(); } // of the cell's first pixel
    int y(int code) const { return 1 + code / kCases * pasY(); }
};

// The sheet's grid for the font at scale `echelle`, which must be 1..kEchelleMax.
Quadrillage quadrillage(const Fonte& fonte, int echelle);

// The sheet with its top left corner at (x0, y0) of an image filled white.
// In the small font, the squares right of a glyph's width are tinted.
void dessinerPlanche(Pixels& image, int x0, int y0, const Fonte& fonte, const Quadrillage& g);

// The tint of a small font's squares outside the glyph's width.
inline constexpr Couleur kTeinte{176, 196, 222};

} // namespace kelvane::formats
