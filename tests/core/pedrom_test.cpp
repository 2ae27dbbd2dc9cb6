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

class PedroM : public ::testing::TestWithParam<pedrom::Image> {};

TEST_P(PedroM, SesPolicesSeChargentCommeLaCalculatriceLesDessine) {
    const pedrom::Image& image = GetParam();
    const auto tib = pedrom::lireTib(image);
    if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
    test::DossierTemp d;
    const std::string rom = d / ("pedrom." + std::string(image.extension));
    const test::Octets flash = pedrom::envelopper(image, *tib);
    test::ecrireFichier(rom, flash);

    const ProfileFile table = ProfileFile::depuisTexte(pedrom::table(image, flash));
    RomFontFile fichier;
    Police police;
    ASSERT_TRUE(fichier.ouvrirEtCharger(table, rom, police));

    // "A" in 5 x 8: .###. then #...# rows, a bar at row 4, a blank last row.
    const char* attendu[8] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};
    for (int ligne = 1; ligne <= 8; ++ligne)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(police.lire(2, 'A', ligne, c), attendu[ligne - 1][c - 1] == '#' ? 1 : 0)
                << "row " << ligne << ", column " << c;
    // Both regions are fonts: the space is blank in each.
    for (int ligne = 1; ligne <= 10; ++ligne)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(police.lire(3, ' ', ligne, c), 0);
    EXPECT_EQ(test::lireFichier(rom), flash) << "loading changed the file";
}

INSTANTIATE_TEST_SUITE_P(Images, PedroM, ::testing::ValuesIn(pedrom::kImages),
                         [](const auto& parametre) {
                             std::string nom(parametre.param.tib);
                             return nom.substr(0, nom.find('.'));
                         });

} // namespace
} // namespace kelvane
