// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/rom_font_file.h"
#include "formats/fonte.h"
#include "support_formats.h"

namespace kelvane::formats {
namespace {

using test::dessin;

TEST(Fonte, DepuisPoliceLitLePlanDeLaTaille) {
    Police police;
    police.ecrire(2, 65, 1, 1, 1);  // column 1 is bit 6
    police.ecrire(2, 65, 8, 5, 1);  // column 5 is bit 2
    police.ecrire(3, 65, 10, 7, 1); // column 7 is bit 0
    police.ecrire(1, 65, 2, 2, 1);  // size 1 is no font file's business

    const Fonte petite = depuisPolice(police, 2);
    EXPECT_EQ(petite.glyphes[65][0], 0x40);
    EXPECT_EQ(petite.glyphes[65][7], 0x04);
    EXPECT_EQ(dessin(petite, 65), "#..../...../...../...../...../...../...../....#");
    EXPECT_EQ(petite.definis.count(), 255u);
    EXPECT_FALSE(petite.definis.test(0));

    const Fonte grande = depuisPolice(police, 3);
    EXPECT_EQ(grande.glyphes[65][9], 0x01);
    EXPECT_TRUE(grande.vide(66));
    EXPECT_FALSE(grande.vide(65));
}

TEST(Fonte, VersPoliceEcritLesGlyphesDefinisEtDitLesquelsOntChange) {
    for (int taille : {2, 3}) {
        SCOPED_TRACE(taille);
        Police police;
        const Fonte demo = test::fonteDemo(taille);
        versPolice(demo, police);
        const auto avant = police.octets();

        Fonte fonte = fonteVide(taille);
        fonte.glyphes[65] = demo.glyphes[65]; // same as the store: no change
        fonte.glyphes[66][0] = 0x40;          // a new glyph
        fonte.glyphes[67] = demo.glyphes[68]; // another glyph's pixels
        fonte.glyphes[70][0] = 0x7F;          // not defined: left alone
        for (int code : {65, 66, 67}) fonte.definis.set(std::size_t(code));

        EXPECT_EQ(versPolice(fonte, police), (std::vector<int>{66, 67}));
        const Fonte apres = depuisPolice(police, taille);
        EXPECT_EQ(dessin(apres, 66), dessin(fonte, 66));
        EXPECT_EQ(dessin(apres, 67), dessin(demo, 68));
        EXPECT_EQ(dessin(apres, 70), dessin(demo, 70));
        EXPECT_EQ(differences(apres, demo), (std::vector<int>{66, 67}));

        // The other size plane is untouched.
        const int autre = taille == 2 ? 3 : 2;
        for (int code = 1; code <= 255; ++code)
            for (int l = 1; l <= 10; ++l)
                for (int c = 1; c <= 8; ++c)
                    ASSERT_EQ(police.lire(autre, code, l, c), avant[Police::index(autre, code, l, c)]);
    }
}

TEST(Fonte, AllerRetourParLaPolice) {
    for (int taille : {2, 3}) {
        const Fonte hasard = test::fonteAleatoire(taille, 7);
        Police police;
        EXPECT_EQ(versPolice(hasard, police).size(), 254u); // every glyph but the blank space
        EXPECT_TRUE(test::memesFontes(depuisPolice(police, taille), hasard));
        EXPECT_TRUE(differences(depuisPolice(police, taille), hasard).empty());
    }
}

TEST(Fonte, DifferencesParCode) {
    const Fonte a = test::fonteDemo(2);
    Fonte b = a;
    b.glyphes[1][7] ^= 0x04;
    b.glyphes[255][0] ^= 0x40;
    b.glyphes[100][3] ^= 0x01; // outside the 5 columns: not a pixel
    b.glyphes[101][9] ^= 0x40; // below the 8 rows: not a pixel
    EXPECT_EQ(differences(a, b), (std::vector<int>{1, 255}));
    EXPECT_TRUE(differences(a, a).empty());
}

} // namespace
} // namespace kelvane::formats
