// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/glyph_store.h"

#include "core/geometrie.h"

namespace kelvane {

Dimensions dimensionsTaille(int taille) {
    // Size 1 is the editor's own 8 x 10 plane; 2 and 3 are the ROM's fonts.
    if (taille == 1) return {kColonnes, kLignes};
    if (taille < 1 || taille > kTailles) return {0, 0};
    return {geometrie(taille).largeur, geometrie(taille).hauteur};
}

void EtatPolice::choisirTaille(int s) {
    const Dimensions d = dimensionsTaille(s);
    taille = static_cast<std::uint8_t>(s);
    largeur = d.largeur;
    hauteur = d.hauteur;
}

} // namespace kelvane
