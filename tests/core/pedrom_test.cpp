// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core on a real calculator OS: PedroM's four images, wrapped as flash
// files, are recognised and their fonts load as the calculator draws them.
#include <string>

#include <gtest/gtest.h>

#include "core/rom_font_file.h"
#include "pedrom.h"
#include "platform/profile.h"
#include "support.h"

namespace kelvane {
namespace {

namespace pedrom = test::pedrom;

// Each image wrapped as a flash file and opened through a table entry, as
// the editor opens it.
class PedroM : public ::testing::TestWithParam<pedrom::Image> {
protected:
    void SetUp() override {
        const pedrom::Image& image = GetParam();
        const auto tib = pedrom::lireTib(image);
        if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
        flash_ = pedrom::envelopper(image, *tib);
        test::ecrireFichier(rom_, flash_);
        const ProfileFile table = ProfileFile::depuisTexte(pedrom::table(image, flash_));
        ASSERT_TRUE(fichier_.ouvrirEtCharger(table, rom_, police_));
    }

    test::DossierTemp d_;
    std::string rom_ = d_ / ("pedrom." + std::string(GetParam().extension));
    test::Octets flash_;
    RomFontFile fichier_;
    Police police_;
};

TEST_P(PedroM, SesPolicesSeChargentCommeLaCalculatriceLesDessine) {
    // "A" in 5 x 8: .###. then #...# rows, a bar at row 4, a blank last row.
    const char* attendu[8] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};
    for (int ligne = 1; ligne <= 8; ++ligne)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(police_.lire(2, 'A', ligne, c), attendu[ligne - 1][c - 1] == '#' ? 1 : 0)
                << "row " << ligne << ", column " << c;
    // Both regions are fonts: the space is blank in each.
    for (int ligne = 1; ligne <= 10; ++ligne)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(police_.lire(3, ' ', ligne, c), 0);
    EXPECT_EQ(test::lireFichier(rom_), flash_) << "loading changed the file";
}

// PedroM draws «, ® and » (171, 174, 187) in the 6 x 8 cell's left column,
// bit 7 of their row bytes, which the 5 x 8 glyph does not show: a save
// after one pixel of glyph 1 changes that pixel's bit and nothing else.
TEST_P(PedroM, UnPixelEnregistreNeChangeQueSonOctet) {
    const std::int64_t po2 = GetParam().po2();
    for (const int code : {171, 174, 187}) {
        int gauche = 0;
        for (int ligne = 0; ligne < 8; ++ligne) gauche += flash_[std::size_t(po2 + 8 * (code - 1) + ligne)] >> 7;
        ASSERT_GT(gauche, 0) << "code " << code << " no longer uses the left column";
    }
    EXPECT_EQ(fichier_.refusEcriture(), "");
    // The first pixel of glyph 1 that is off, set.
    int ligne = 1, colonne = 1;
    while (police_.lire(2, 1, ligne, colonne) != 0)
        if (++colonne > 5) colonne = 1, ++ligne;
    ASSERT_LE(ligne, 8);
    police_.ecrire(2, 1, ligne, colonne, 1);
    fichier_.enregistrer(police_, {});

    test::Octets attendu = flash_;
    attendu[std::size_t(po2 + ligne - 1)] |= std::uint8_t(0x80 >> colonne);
    EXPECT_EQ(test::lireFichier(rom_), attendu);
}

INSTANTIATE_TEST_SUITE_P(Images, PedroM, ::testing::ValuesIn(pedrom::kImages), [](const auto& parametre) {
    std::string nom(parametre.param.tib);
    return nom.substr(0, nom.find('.'));
});

} // namespace
} // namespace kelvane
