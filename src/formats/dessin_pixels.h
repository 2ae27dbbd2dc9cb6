// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Drawing into an RGB pixel buffer: filled rectangles, and text in the
// hand-drawn 5 x 8 font, so a picture is the same on every machine.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/png.h"

namespace kelvane::formats {

using Couleur = std::array<std::uint8_t, 3>;
inline constexpr Couleur kNoir{0, 0, 0}, kGris{128, 128, 128}, kRouge{255, 0, 0};

// The rectangle, clipped to the image.
void remplir(Pixels& image, int x, int y, int largeur, int hauteur, const Couleur& couleur);

// Text of UTF-8 `texte` with its top left corner at (x, y), each font pixel
// an e x e square: a character takes 6 e across (5 drawn, 1 of space) and
// 8 e down. Letters with French accents are drawn without them, '×' as x,
// and any other character the font lacks as '?'.
inline constexpr int kAvanceTexte = 6, kHauteurTexte = 8;
void ecrireEtiquette(Pixels& image, int x, int y, std::string_view texte, int e, const Couleur& couleur);

// Characters of UTF-8 `texte` (a byte that starts none counts as one).
int caracteres(std::string_view texte);

// `texte` if it has at most `n` characters, else "..." and its last n - 3:
// the end of a path names the file.
std::string raccourci(std::string_view texte, int n);

} // namespace kelvane::formats
