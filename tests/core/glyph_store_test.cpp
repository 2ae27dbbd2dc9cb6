// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>

#include <gtest/gtest.h>

#include "core/glyph_store.h"

namespace kelvane {
namespace {

TEST(MagasinGlyphes, ToutAZeroAuDepart) {
    static EtatPolice etat; // module-level in the program, as here
    EXPECT_EQ(Police::kOctets, 61200u);
    EXPECT_TRUE(
        std::all_of(etat.police.octets().begin(), etat.police.octets().end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(etat.numcar, 0);
    EXPECT_EQ(etat.taille, 0);
    EXPECT_EQ(etat.largeur, 0);
    EXPECT_EQ(etat.hauteur, 0);
    EXPECT_EQ(etat.modifie, 0);
}

TEST(MagasinGlyphes, DispositionDense) {
    Police police;
    police.ecrire(3, 255, 10, 8, 1);
    EXPECT_EQ(police.octets().back(), 1);
    EXPECT_EQ(std::count(police.octets().begin(), police.octets().end(), 1), 1);
    EXPECT_EQ(police.lire(3, 255, 10, 8), 1);

    EXPECT_EQ(Police::index(1, 1, 1, 1), 0u);
    EXPECT_EQ(Police::index(1, 1, 1, 2), 1u); // columns are innermost
    EXPECT_EQ(Police::index(1, 1, 2, 1), 8u);
    EXPECT_EQ(Police::index(1, 2, 1, 1), 80u);
    EXPECT_EQ(Police::index(2, 1, 1, 1), 20400u);

    police.ecrire(3, 255, 10, 8, 0);
    police.ecrire(2, 1, 1, 1, 1);
    EXPECT_EQ(police.lire(2, 1, 1, 1), 1);
    EXPECT_EQ(police.lire(1, 1, 1, 1), 0);
    EXPECT_EQ(police.lire(3, 1, 1, 1), 0);
}

TEST(MagasinGlyphes, TableDesTailles) {
    EtatPolice etat;
    const int attendu[4][2] = {{0, 0}, {8, 10}, {5, 8}, {7, 10}};
    for (int s = 1; s <= 3; ++s) {
        etat.choisirTaille(s);
        EXPECT_EQ(etat.taille, s);
        EXPECT_EQ(etat.largeur, attendu[s][0]);
        EXPECT_EQ(etat.hauteur, attendu[s][1]);
        EXPECT_EQ(dimensionsTaille(s).largeur, attendu[s][0]);
        EXPECT_EQ(dimensionsTaille(s).hauteur, attendu[s][1]);
    }
}

} // namespace
} // namespace kelvane
