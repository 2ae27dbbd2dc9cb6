// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane-font on a real calculator OS: PedroM's four images, wrapped as
// flash files, with their three fonts as the calculator draws them.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "demo_rom.h"
#include "formats/png.h"
#include "pedrom.h"
#include "support_cli.h"

namespace kelvane::test {
namespace {

namespace pedrom = test::pedrom;

struct Police {
    int taille;
    std::int64_t debut;
    std::size_t octets;   // a glyph's record
    std::size_t premiere; // its first row byte
};

std::vector<Police> polices(const pedrom::Image& image) {
    return {{1, image.petite(), 6, 1}, {2, image.po2(), 8, 0}, {3, image.po3(), 10, 0}};
}

// A scratch folder with the wrapped image as rom.<ext> and a version table
// recognising it (no key for the small font: the layout finds it).
struct AtelierPedroM {
    DossierTemp d;
    std::string reglages = d / "reglages";
    std::string rom;
    Octets octets;

    explicit AtelierPedroM(const pedrom::Image& image, const Octets& tib)
        : rom(d / ("rom." + std::string(image.extension))), octets(pedrom::envelopper(image, tib)) {
        ::mkdir(reglages.c_str(), 0755);
        ecrireFichier(reglages + "/kelvane.ini", pedrom::table(image, octets));
        ecrireFichier(rom, octets);
    }
    Sortie lancer(const std::vector<std::string>& args) const { return kelvaneFont(args, reglages, d.chemin()); }
};

class PedroMCli : public ::testing::TestWithParam<pedrom::Image> {};

// Every font in every format: exported, then imported into a copy whose
// codes 128-200 were blanked (« ® » and their left column among them), it
// gives back the ROM byte for byte; imported into the ROM itself, it changes
// nothing.
TEST_P(PedroMCli, AllersRetoursDesTroisPolicesSansChangerUnOctet) {
    const pedrom::Image& image = GetParam();
    const auto tib = pedrom::lireTib(image);
    if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
    const AtelierPedroM a(image, *tib);
    const std::string copie = a.d / ("copie." + std::string(image.extension));
    for (const Police& p : polices(image))
        for (const char* fichier : {"f.txt", "f.png", "f.bdf"}) {
            SCOPED_TRACE(std::to_string(p.taille) + " " + fichier);
            const std::string taille = std::to_string(p.taille);
            const Sortie e = a.lancer({"export", a.rom, fichier, "--size", taille, "--force"});
            ASSERT_EQ(e.statut, 0) << e.err;
            EXPECT_EQ(e.out.find("Petite police : 0x") == 0, p.taille == 1) << e.out;

            Octets abimee = a.octets;
            for (std::size_t code = 128; code <= 200; ++code)
                for (std::size_t k = p.premiere; k < p.octets; ++k)
                    abimee[std::size_t(p.debut) + (code - 1) * p.octets + k] = 0;
            ecrireFichier(copie, abimee);
            const Sortie i = a.lancer({"import", copie, fichier, "--size", taille});
            ASSERT_EQ(i.statut, 0) << i.err;
            EXPECT_EQ(lireFichier(copie), a.octets);

            const Sortie rien = a.lancer({"import", a.rom, fichier, "--size", taille});
            ASSERT_EQ(rien.statut, 0) << rien.err;
            EXPECT_NE(rien.out.find("aucun glyphe modifié"), std::string::npos) << rien.out;
            EXPECT_EQ(lireFichier(a.rom), a.octets);
        }
}

// An older 5 x 8 text file carries the glyphs' five columns: imported, it
// writes them and leaves bit 7, the left column «, ® and » use, as it was.
TEST_P(PedroMCli, UnTexte5x8GardeLeBit7) {
    const pedrom::Image& image = GetParam();
    const auto tib = pedrom::lireTib(image);
    if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
    const AtelierPedroM a(image, *tib);
    std::string texte = "# kelvane 5x8\n";
    for (const int code : {171, 174, 187})
        texte += "glyph " + std::to_string(code) + "\n#####\n.....\n.....\n.....\n.....\n.....\n.....\n#...#\n";
    ecrireFichier(a.d / "g.txt", texte);
    const Sortie s = a.lancer({"import", a.rom, "g.txt"});
    ASSERT_EQ(s.statut, 0) << s.err;
    EXPECT_NE(s.out.find("3 glyphes modifiés : 171, 174, 187"), std::string::npos) << s.out;
    const Octets apres = lireFichier(a.rom);
    ASSERT_EQ(apres.size(), a.octets.size());
    int bits7 = 0;
    for (std::size_t i = 0; i < apres.size(); ++i) {
        const std::size_t debut = std::size_t(image.po2());
        const bool dansCesGlyphes =
            i >= debut && (i - debut) / 8 + 1 <= 255
            && ((i - debut) / 8 + 1 == 171 || (i - debut) / 8 + 1 == 174 || (i - debut) / 8 + 1 == 187);
        if (!dansCesGlyphes) {
            ASSERT_EQ(apres[i], a.octets[i]) << "byte " << i;
            continue;
        }
        const std::size_t ligne = (i - debut) % 8;
        EXPECT_EQ(apres[i] & 0x83, a.octets[i] & 0x83) << "byte " << i << ": bits outside the five columns";
        EXPECT_EQ(apres[i] & 0x7C, ligne == 0 ? 0x7C : ligne == 7 ? 0x44 : 0x00) << "byte " << i;
        bits7 += (a.octets[i] & 0x80) != 0;
    }
    EXPECT_GT(bits7, 0) << "PedroM's «, ® and » use the left column";
}

// render draws each row byte bit by bit: bits 7..2 of a 6 x 8 cell, 7..0 of
// an 8 x 10 one, and in the small font the glyph's width, one glyph after
// the other.
TEST_P(PedroMCli, RenderDessineLesOctetsDesRangees) {
    const pedrom::Image& image = GetParam();
    const auto tib = pedrom::lireTib(image);
    if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
    const AtelierPedroM a(image, *tib);
    const std::vector<int> codes = {171, 'A', 174};
    for (const Police& p : polices(image)) {
        SCOPED_TRACE(p.taille);
        const Sortie s =
            a.lancer({"render", a.rom, "«A®", "r.png", "--size", std::to_string(p.taille), "--scale", "1", "--force"});
        ASSERT_EQ(s.statut, 0) << s.err;
        const Octets png = lireFichier(a.d / "r.png");
        const formats::Pixels ecran = formats::decoderPngSurBlanc(std::string(png.begin(), png.end()));
        const auto sombre = [&](std::size_t x, std::size_t y) {
            return ecran.octets[(y * ecran.largeur + x) * 3] < 128;
        };
        const std::size_t hauteur = p.octets - p.premiere;
        std::size_t x0 = 0;
        for (const int code : codes) {
            const std::size_t fiche = std::size_t(p.debut) + std::size_t(code - 1) * p.octets;
            const std::size_t largeur = p.taille == 1 ? a.octets[fiche] : p.taille == 2 ? 6 : 8;
            for (std::size_t y = 0; y < hauteur; ++y)
                for (std::size_t x = 0; x < largeur; ++x)
                    EXPECT_EQ(sombre(x0 + x, y), ((a.octets[fiche + p.premiere + y] >> (7 - x)) & 1) != 0)
                        << "code " << code << ", row " << y << ", column " << x;
            x0 += largeur;
        }
        for (std::size_t y = 0; y < ecran.hauteur; ++y)
            for (std::size_t x = y < hauteur ? x0 : 0; x < ecran.largeur; ++x)
                ASSERT_FALSE(sombre(x, y)) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Images, PedroMCli, ::testing::ValuesIn(pedrom::kImages), [](const auto& parametre) {
    std::string nom(parametre.param.tib);
    return nom.substr(0, nom.find('.'));
});

// Where the small font lies, said by every command that uses it: the
// option, the table's key, the calculators' layout; and where it is not.
TEST(PetitePoliceCli, OuElleEstEtCeQuiLeDit) {
    const pedrom::Image& image = pedrom::kImages[0];
    const auto tib = pedrom::lireTib(image);
    if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
    const AtelierPedroM a(image, *tib);
    char petite[16];
    std::snprintf(petite, sizeof petite, "0x%llX", static_cast<unsigned long long>(image.petite()));
    const std::string avecCle = a.d / "cle.ini";
    ecrireFichier(avecCle, pedrom::table(image, a.octets) + "petite1=" + petite + "\n");
    struct Cas {
        std::vector<std::string> options;
        std::string dit;
    };
    const Cas cas[] = {
        {{}, "Petite police : " + std::string(petite) + " (po2 + 0x7FE, disposition des calculatrices)\n"},
        {{"--table", avecCle}, "Petite police : " + std::string(petite) + " (clé petite1 de la table)\n"},
        {{"--petite", petite}, "Petite police : " + std::string(petite) + " (--petite)\n"},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> args = {"export", a.rom, "p.txt", "--size", "1", "--force"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Sortie s = a.lancer(args);
        ASSERT_EQ(s.statut, 0) << s.err;
        EXPECT_EQ(s.out.substr(0, c.dit.size()), c.dit);
    }
    const Sortie info = a.lancer({"info", a.rom});
    EXPECT_NE(info.out.find("petite : " + std::string(petite) + " (po2 + 0x7FE"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Glyphes non vides, taille 1 (petite, 8 × 5) : "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Police de taille 1 (petite, 8 × 5) : dans les données de la partie 1 (système)"),
              std::string::npos)
        << info.out;

    // A key past the end of the file: info says so and goes on; the commands
    // that need the font stop, naming it.
    const std::string loin = a.d / "loin.ini";
    ecrireFichier(loin, pedrom::table(image, a.octets) + "petite1=0xFFFFFF\n");
    const Sortie infoLoin = a.lancer({"info", a.rom, "--table", loin});
    EXPECT_EQ(infoLoin.statut, 0) << infoLoin.err;
    EXPECT_NE(infoLoin.out.find("petite : 0xFFFFFF (clé petite1 de la table), au-delà de la fin du fichier\n"),
              std::string::npos)
        << infoLoin.out;
    const Sortie exportLoin = a.lancer({"export", a.rom, "p.txt", "--size", "1", "--force", "--table", loin});
    EXPECT_EQ(exportLoin.statut, 1);
    EXPECT_NE(exportLoin.err.find(" : la petite police (0xFFFFFF, 1 530 octets) dépasse la fin du fichier ("),
              std::string::npos)
        << exportLoin.err;

    // Blank bytes at the layout's place are no small font.
    Atelier demo;
    poser(demo.octets, demo::kRegionPetite, Octets(255 * 6, 0));
    ecrireFichier(demo.rom, demo.octets);
    const Sortie sans = demo.lancer({"export", "demo.89u", "p.txt", "--size", "1"});
    EXPECT_EQ(sans.statut, 1);
    EXPECT_EQ(sans.err, "kelvane-font : demo.89u : petite police introuvable : ni --petite, ni clé petite1 dans la "
                        "table, et les octets à 0x2A80E (po2 + 0x7FE, disposition des calculatrices) ne ressemblent "
                        "pas à une petite police\n");
}

// The small font's edge cases in a ROM of our own: a width of 0 goes out and
// comes back; a width over 8 or a pixel outside the width is a damaged
// record: the layout does not take such a region, --petite does with a
// warning, export writes it as it is and import then refuses it, naming it.
TEST(PetitePoliceCli, LargeursZeroAuDelaDe8EtPixelsHorsLargeur) {
    const Atelier a;
    constexpr std::size_t kPetite = 0x1000;
    Octets rom = motif(0x4000, 7);
    // Every width 0 to 8 (code 9 has 0), pixels within it; the space blank,
    // digits and letters drawn, as a small font has them.
    for (std::size_t code = 1; code <= 255; ++code) {
        const std::size_t f = kPetite + (code - 1) * 6;
        const bool dessine =
            (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        const std::size_t largeur = dessine ? 4 : code == ' ' ? 0 : code % 9;
        rom[f] = std::uint8_t(largeur);
        for (std::size_t r = 1; r <= 5; ++r) rom[f + r] = std::uint8_t(rom[f + r] & (0xFF00u >> largeur));
        if (dessine) rom[f + 1] = 0x60;
    }
    const std::vector<std::string> pos = {"--po2", "0x2000", "--po3", "0x3000", "--petite", "0x1000"};
    const auto avec = [&](std::vector<std::string> args) {
        args.insert(args.end(), pos.begin(), pos.end());
        return a.lancer(args);
    };
    ecrireFichier(a.d / "r.89u", rom);
    ASSERT_EQ(avec({"export", "r.89u", "p.txt", "--size", "1"}).statut, 0);
    const Octets texte = lireFichier(a.d / "p.txt");
    EXPECT_NE(std::string(texte.begin(), texte.end()).find("\nglyph 9 \u21E5\nwidth 0\n........\n"), std::string::npos);
    const Sortie rien = avec({"import", "r.89u", "p.txt"});
    EXPECT_NE(rien.out.find("aucun glyphe modifié"), std::string::npos) << rien.out << rien.err;

    struct Cas {
        const char* nom;
        std::size_t octet;
        std::uint8_t valeur;
        std::string refus;
    };
    const Cas cas[] = {
        {"largeur 9", kPetite + 199 * 6, 9, "ligne 1595 : largeur « 9 » du glyphe 200 hors de 0 à 8"},
        {"pixel hors de la largeur", kPetite + 200 * 6 + 3, 0x01,
         "ligne 1606 : pixel allumé en colonne 8 du glyphe 201, hors de sa largeur (3)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Octets abimee = rom;
        abimee[c.octet] = c.valeur;
        ecrireFichier(a.d / "r.89u", abimee);
        const Sortie info = avec({"info", "r.89u"});
        EXPECT_NE(info.err.find("Attention : r.89u : la zone 0x1000 ne ressemble pas à une petite police"),
                  std::string::npos)
            << info.err;
        ASSERT_EQ(avec({"export", "r.89u", "q.txt", "--size", "1", "--force"}).statut, 0);
        const Sortie refus = avec({"import", "r.89u", "q.txt", "--force"});
        EXPECT_EQ(refus.statut, 1);
        EXPECT_EQ(refus.err, "kelvane-font : q.txt : " + c.refus + "\n");
        EXPECT_EQ(lireFichier(a.d / "r.89u"), abimee);
        // An import into it is refused unless forced.
        const Sortie garde = avec({"import", "r.89u", "p.txt"});
        EXPECT_EQ(garde.statut, 1);
        EXPECT_EQ(garde.err.rfind("kelvane-font : r.89u : la zone 0x1000 ne ressemble pas à une petite police (", 0),
                  0u)
            << garde.err;
        EXPECT_NE(garde.err.find(") ; vérifiez --petite ou la table (--force pour écrire quand même)\n"),
                  std::string::npos)
            << garde.err;
        EXPECT_EQ(lireFichier(a.d / "r.89u"), abimee);
        const Sortie force = avec({"import", "r.89u", "p.txt", "--force"});
        ASSERT_EQ(force.statut, 0) << force.err;
        EXPECT_EQ(lireFichier(a.d / "r.89u"), rom);
    }
}

} // namespace
} // namespace kelvane::test
