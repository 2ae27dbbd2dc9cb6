// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/glyph_store.h"

namespace kelvane {

Dimensions dimensionsTaille(int taille) {
    static constexpr Dimensions kTable[kTailles] = {{8, 10}, {5, 8}, {7, 10}};
    if (taille < 1 || taille > kTailles) return {0, 0};
    return kTable[taille - 1];
}

void EtatPolice::choisirTaille(int s) {
    const Dimensions d = dimensionsTaille(s);
    taille = static_cast<std::uint8_t>(s);
    largeur = d.largeur;
    hauteur = d.hauteur;
}

} // namespace kelvane
