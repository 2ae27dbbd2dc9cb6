// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing some glyphs of one size into a ROM.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/rom_font_file.h"
#include "platform/ioerror.h"
#include "support.h"

namespace kelvane {
namespace {

using test::DossierTemp;
using test::ecrireFichier;
using test::lireFichier;
using test::Octets;

constexpr std::int32_t kPo2 = 1000, kPo3 = 5000;
constexpr std::size_t kLongueur = 9000;

struct Taille {
    int taille;
    std::int32_t debut;
    int lignes;
    int colonnes;
    std::uint8_t masque;
};
constexpr Taille kTailles[] = {{2, kPo2, 8, 5, 0x7C}, {3, kPo3, 10, 7, 0x7F}};

// Random bytes everywhere, stray bits included: what must not change is
// then unlikely to be 0 by chance.
class EcritureGlyphes : public ::testing::Test {
protected:
    void SetUp() override { ecrireFichier(chemin_, octets_); }
    DossierTemp d_;
    std::string chemin_ = d_ / "rom.9xu";
    Octets octets_ = test::motif(kLongueur, 17);
};

TEST_F(EcritureGlyphes, SeulementLesBitsDesGlyphesDonnes) {
    for (const Taille& t : kTailles) {
        ecrireFichier(chemin_, octets_);
        RomFontFile rom;
        Police police;
        rom.chargerAux(chemin_, {1, kPo2, kPo3}, police);
        // Both planes change everywhere; only three glyphs of one are written.
        for (int taille = 2; taille <= 3; ++taille)
            for (int g = 1; g <= 255; ++g)
                for (int l = 1; l <= 10; ++l)
                    for (int c = 1; c <= 8; ++c)
                        police.ecrire(taille, g, l, c, std::uint8_t(police.lire(taille, g, l, c) ^ ((g + l + c) & 1)));
        const std::vector<int> codes = {1, 66, 255};
        rom.enregistrerGlyphes(police, t.taille, codes);

        Octets attendu = octets_;
        for (const int g : codes)
            for (int l = 1; l <= t.lignes; ++l) {
                auto& o = attendu[std::size_t(t.debut + (g - 1) * t.lignes + l - 1)];
                o = std::uint8_t((o & ~t.masque) | encoderLigne(police, t.taille, g, l, t.colonnes));
            }
        EXPECT_EQ(lireFichier(chemin_), attendu) << "size " << t.taille;
        EXPECT_NE(attendu, octets_);
    }
}

TEST_F(EcritureGlyphes, FichierRaccourciDepuisLeChargement) {
    RomFontFile rom;
    Police police;
    rom.chargerAux(chemin_, {1, kPo2, kPo3}, police);
    const Octets court(octets_.begin(), octets_.begin() + kPo3 + 2000);
    ecrireFichier(chemin_, court);
    try {
        rom.enregistrerGlyphes(police, 3, {255});
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.code(), iocode::ReadPastEnd);
    }
    EXPECT_EQ(lireFichier(chemin_), court);
}

// kelvane-font's records: whole cells (bits 7..2 of a 6 x 8 row), older
// files' glyph columns, and the small font's width byte and rows. Only the
// bits each mask gives change, only in the records named; a region past the
// end writes nothing.
TEST_F(EcritureGlyphes, FichesSelonLeurMasque) {
    struct Cas {
        const char* quoi;
        int octetsFiche;
        std::array<std::uint8_t, kLignes> masques;
    };
    const Cas cas[] = {
        {"6 x 8 cell", 8, {0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC}},
        {"5 x 8 columns", 8, {0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C}},
        {"small font record", 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ecrireFichier(chemin_, octets_);
        RomFontFile rom;
        Police police;
        rom.chargerAux(chemin_, {1, kPo2, kPo3}, police);
        const FichesAEcrire fiches{kPo2, c.octetsFiche, c.masques, test::motif(255 * std::size_t(c.octetsFiche), 4)};
        const std::vector<int> codes = {1, 171, 255};
        rom.enregistrerFiches(fiches, codes);

        Octets attendu = octets_;
        for (const int code : codes)
            for (std::size_t i = 0; i < std::size_t(c.octetsFiche); ++i) {
                const std::size_t k = std::size_t(code - 1) * std::size_t(c.octetsFiche) + i;
                auto& o = attendu[std::size_t(kPo2) + k];
                o = std::uint8_t((o & ~c.masques[i]) | (fiches.fiches[k] & c.masques[i]));
            }
        EXPECT_EQ(lireFichier(chemin_), attendu);
        EXPECT_NE(attendu, octets_);
        EXPECT_EQ(rom.lireZone(kPo2, 6), Octets(attendu.begin() + kPo2, attendu.begin() + kPo2 + 6));
    }
    RomFontFile rom;
    Police police;
    rom.chargerAux(chemin_, {1, kPo2, kPo3}, police);
    const Octets avant = lireFichier(chemin_);
    const FichesAEcrire loin{std::int64_t(kLongueur) - 100, 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Octets(1530, 1)};
    EXPECT_THROW(rom.enregistrerFiches(loin, {1}), EInOutError);
    EXPECT_THROW(rom.lireZone(std::int64_t(kLongueur) - 5, 6), EInOutError);
    EXPECT_EQ(lireFichier(chemin_), avant);
}

} // namespace
} // namespace kelvane
