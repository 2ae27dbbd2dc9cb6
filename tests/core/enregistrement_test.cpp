// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving into a ROM whose font regions hold more than the glyphs: every bit
// the editor does not show is kept.
#include <string>

#include <gtest/gtest.h>

#include "core/rom_font_file.h"
#include "support.h"

namespace kelvane {
namespace {

using test::lireFichier;
using test::Octets;

constexpr std::size_t kLongueur = 12000;
constexpr std::int32_t kPos = 100, kPo2 = 1000, kPo3 = 5000;

// A ROM of random bytes: inside the regions too, most row bytes have bits
// set outside the glyph's columns.
class Enregistrement : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string sig = "TI89";
        std::copy(sig.begin(), sig.end(), octets_.begin() + kPos);
        test::ecrireFichier(chemin_, octets_);
        ASSERT_TRUE(rom_.ouvrirEtCharger(table_, chemin_, police_));
    }

    // `octets` with the store's pixels in the column bits of every row byte.
    Octets avecLaPolice(Octets octets) const {
        for (const int taille : {2, 3}) {
            const std::int32_t debut = taille == 2 ? kPo2 : kPo3;
            const int lignes = taille == 2 ? 8 : 10, colonnes = taille == 2 ? 5 : 7;
            const std::uint8_t masque = taille == 2 ? 0x7C : 0x7F;
            for (int g = 1; g <= 255; ++g)
                for (int l = 1; l <= lignes; ++l) {
                    auto& o = octets[std::size_t(debut + (g - 1) * lignes + l - 1)];
                    o = std::uint8_t((o & ~masque) | encoderLigne(police_, taille, g, l, colonnes));
                }
        }
        return octets;
    }

    void basculer(int taille, int car, int ligne, int colonne) {
        police_.ecrire(taille, car, ligne, colonne, std::uint8_t(police_.lire(taille, car, ligne, colonne) ^ 1));
    }

    test::DossierTemp d_;
    std::string chemin_ = d_ / "ams.89u";
    ProfileFile table_ = ProfileFile::depuisTexte(test::tableTi89(kPos, kPo2, kPo3));
    Octets octets_ = test::motif(kLongueur, 23);
    RomFontFile rom_;
    Police police_;
};

// One pixel changed in the window changes one bit of the file: the stray
// bits of every row byte, the edited one's included, are kept.
TEST_F(Enregistrement, UnPixelNeChangeQueSonBit) {
    const struct {
        int taille, car, ligne, colonne;
        std::size_t octet;
        std::uint8_t bit;
    } cas[] = {
        {2, 1, 1, 1, kPo2, 0x40},
        {2, 171, 8, 5, kPo2 + 8 * 170 + 7, 0x04},
        {3, 1, 1, 1, kPo3, 0x40},
        {3, 255, 10, 7, kPo3 + 2549, 0x01},
    };
    Octets attendu = octets_;
    for (const auto& c : cas) {
        basculer(c.taille, c.car, c.ligne, c.colonne);
        rom_.enregistrer(police_, {});
        attendu[c.octet] ^= c.bit;
        EXPECT_EQ(lireFichier(chemin_), attendu) << "size " << c.taille << ", glyph " << c.car;
    }
}

} // namespace
} // namespace kelvane
