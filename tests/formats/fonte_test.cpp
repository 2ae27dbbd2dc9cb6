// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "formats/fonte.h"
#include "support_formats.h"

namespace kelvane::formats {
namespace {

using test::dessin;

// A ROM region gives the cell the calculator draws: bit 7 is the left
// column, bits 1 and 0 of a 6 x 8 row are no pixel; the small font's records
// give a width and rows, as they are.
TEST(Fonte, DepuisRegionLitLaCaseEntiere) {
    std::vector<std::uint8_t> region2(2040, 0), region3(2550, 0), petite(1530, 0);
    region2[64 * 8 + 0] = 0x80; // glyph 65, row 1, left column
    region2[64 * 8 + 7] = 0x07; // glyph 65, row 8: bit 2 and the two bits outside the cell
    region3[64 * 10 + 9] = 0x81;
    petite[64 * 6] = 4;        // glyph 65's width
    petite[64 * 6 + 5] = 0xF1; // its last row, a pixel outside the width as the ROM holds it
    petite[65 * 6] = 9;        // glyph 66: a width no font has, kept for the reader to refuse

    const Fonte f2 = depuisRegion(2, region2);
    EXPECT_EQ(dessin(f2, 65), "#...../....../....../....../....../....../....../.....#");
    EXPECT_EQ(f2.glyphes[65][7], 0x04);
    EXPECT_EQ(f2.definis.count(), 255u);
    EXPECT_FALSE(f2.definis.test(0));
    EXPECT_EQ(depuisRegion(3, region3).glyphes[65][9], 0x81);

    const Fonte f1 = depuisRegion(1, petite);
    EXPECT_EQ(f1.largeurs[65], 4);
    EXPECT_EQ(dessin(f1, 65), "......../......../......../......../####...#");
    EXPECT_EQ(defautPetite(f1, 65), "pixel allumé en rangée 5, colonne 8, hors de sa largeur (4)");
    EXPECT_EQ(defautPetite(f1, 66), "largeur 9 hors de 0 à 8");
    EXPECT_EQ(defautPetite(f1, 67), "");

    // A short region leaves the codes it lacks blank.
    EXPECT_TRUE(depuisRegion(2, std::span(region2).first(8)).vide(65));
}

// Which glyphs import writes: the defined ones that differ in the bits the
// file carries (the whole cell, the older files' glyph columns, or the small
// font's width and rows), and the bits it writes of them.
TEST(Fonte, DifferencesEtFichesSelonLaForme) {
    const Fonte rom2 = test::fonteAleatoire(2, 5);
    ASSERT_NE(rom2.glyphes[68][0] & 0x7C, 0);
    Fonte entiere = fonteVide(2), ancienne = fonteVide(2, false);
    for (Fonte* f : {&entiere, &ancienne}) {
        for (int code : {65, 66, 67}) f->glyphes[std::size_t(code)] = rom2.glyphes[std::size_t(code)];
        for (int code : {65, 66, 67, 68}) f->definis.set(std::size_t(code)); // 68 blank
        f->glyphes[66][0] ^= 0x80;                                           // the left column
        f->glyphes[67][7] ^= 0x04;                                           // bit 2, the glyph's last column
    }
    EXPECT_EQ(differences(entiere, rom2), (std::vector<int>{66, 67, 68}));
    EXPECT_EQ(differences(ancienne, rom2), (std::vector<int>{67, 68})); // bit 7 is no older file's business

    const FichesAEcrire e = fichesAEcrire(entiere, 0x100), a = fichesAEcrire(ancienne, 0x100);
    EXPECT_EQ(e.octetsFiche, 8);
    EXPECT_EQ(e.masques[0], 0xFC);
    EXPECT_EQ(a.masques[7], 0x7C);
    EXPECT_EQ(e.fiches[65 * 8], entiere.glyphes[66][0]);

    Fonte petite = fonteVide(1);
    petite.largeurs[65] = 3;
    petite.glyphes[65][4] = 0xE0;
    petite.definis.set(65);
    Fonte rom1 = petite;
    rom1.largeurs[65] = 4; // only the width differs: a change
    EXPECT_EQ(differences(petite, rom1), (std::vector<int>{65}));
    const FichesAEcrire p = fichesAEcrire(petite, 0x2000);
    EXPECT_EQ(p.debut, 0x2000);
    EXPECT_EQ(p.octetsFiche, 6);
    EXPECT_EQ((std::vector<std::uint8_t>(p.masques.begin(), p.masques.begin() + 7)),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>(p.fiches.begin() + 64 * 6, p.fiches.begin() + 65 * 6)),
              (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0xE0}));
}

TEST(Fonte, DifferencesParCode) {
    const Fonte a = test::fonteDemo(2);
    Fonte b = a;
    b.glyphes[1][7] ^= 0x04;
    b.glyphes[255][0] ^= 0x80;
    b.glyphes[100][3] ^= 0x01; // outside the 6 columns: not a pixel
    b.glyphes[101][9] ^= 0x40; // below the 8 rows: not a pixel
    EXPECT_EQ(differences(a, b), (std::vector<int>{1, 255}));
    EXPECT_TRUE(differences(a, a).empty());
}

} // namespace
} // namespace kelvane::formats
