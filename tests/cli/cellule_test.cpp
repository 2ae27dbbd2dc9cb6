// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a desktop font says of itself: its cell gives the size without
// --size, render names the characters it has no glyph for, and --crop names
// the glyphs it cut.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support_cli.h"

namespace kelvane::test {
namespace {

bool contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

// The tool's own BDF exports of each size, and classic X11 fonts, imported
// and drawn with no --size: each goes to the cell it was made for.
TEST(PoliceSansTaille, LaCaseDeLaPoliceDonneLaTaille) {
    const Atelier a;
    struct Cas {
        std::string police;
        int taille;
    };
    std::vector<Cas> cas;
    for (const int taille : {1, 2, 3}) {
        const std::string bdf = a.d / ("taille" + std::to_string(taille) + ".bdf");
        const Sortie e = a.lancer({"export", a.rom, bdf, "--size", std::to_string(taille)});
        ASSERT_EQ(e.statut, 0) << e.err;
        cas.push_back({bdf, taille});
    }
    const std::string x11 = "/usr/share/fonts/X11/misc/";
    ASSERT_TRUE(std::filesystem::exists(x11 + "6x10.pcf.gz")) << "Debian xfonts-base is missing (scripts/deps.sh)";
    cas.push_back({x11 + "4x6.pcf.gz", 2});
    cas.push_back({x11 + "5x8.pcf.gz", 2});
    cas.push_back({x11 + "6x10.pcf.gz", 3});

    for (const Cas& c : cas) {
        SCOPED_TRACE(c.police);
        const std::string nom = "Police de taille " + std::to_string(c.taille) + " (";
        const Sortie i = a.lancer({"import", a.rom, c.police, "--dry-run"});
        ASSERT_EQ(i.statut, 0) << i.err;
        EXPECT_TRUE(contient(i.out, nom)) << i.out;
        // Our own exports come back unchanged.
        if (c.police.starts_with(a.d.chemin())) {
            EXPECT_TRUE(contient(i.out, "aucun glyphe modifié")) << i.out;
        }

        const Sortie r = a.lancer({"render", c.police, "Ab", a.d / "r.png", "--force"});
        ASSERT_EQ(r.statut, 0) << r.err;
        EXPECT_TRUE(contient(r.out, "police de taille " + std::to_string(c.taille) + " (")) << r.out;
    }
    EXPECT_EQ(lireFichier(a.rom), a.octets);
}

// A font of three glyphs: a, B one column too wide for the 6 x 8 cell, and
// no ✓, which the calculator has.
std::string troisGlyphes() {
    std::string t = "STARTFONT 2.1\nFONT -Test-Trois-Medium-R-Normal--8-80-72-72-C-50-ISO10646-1\nSIZE 8 72 72\n"
                    "FONTBOUNDINGBOX 6 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\n"
                    "CHARS 3\n";
    const auto glyphe = [&](int code, const char* bbx, const char* rangee) {
        t += "STARTCHAR g" + std::to_string(code) + "\nENCODING " + std::to_string(code)
             + "\nSWIDTH 625 0\nDWIDTH 6 0\nBBX " + bbx + "\nBITMAP\n" + rangee + "\nENDCHAR\n";
    };
    glyphe(32, "1 1 0 0", "00");
    glyphe(97, "2 1 0 0", "C0");
    glyphe(66, "6 1 0 0", "FC");
    return t + "ENDFONT\n";
}

TEST(PoliceSansTaille, RenderEtCropNommentCeQuiManqueEtCeQuiEstCoupe) {
    const Atelier a;
    const std::string bdf = a.d / "trois.bdf", png = a.d / "r.png";
    ecrireFichier(bdf, troisGlyphes());
    const std::string rogne = "--crop : 1 glyphe rogné (pixels hors de la case perdus) : 66\n";

    const Sortie r = a.lancer({"render", bdf, "✓ aB ✓", png, "--size", "2", "--crop", "--force"});
    ASSERT_EQ(r.statut, 0) << r.err;
    EXPECT_TRUE(contient(r.out, rogne)) << r.out;
    EXPECT_TRUE(contient(r.err, "Attention : " + bdf + " n'a pas de glyphe pour « ✓ » (U+2713) : dessiné en blanc\n"))
        << r.err;

    // Without --crop the glyph that overflows is refused, as import does.
    EXPECT_EQ(a.lancer({"render", bdf, "aB", png, "--size", "2", "--force"}).statut, 1);
    // A ROM's glyphs are the calculator's own: nothing to crop.
    EXPECT_EQ(a.lancer({"render", a.rom, "aB", png, "--crop", "--force"}).statut, 2);
    // Every character there: nothing said.
    const Sortie tout = a.lancer({"render", bdf, "a a", png, "--size", "2", "--crop", "--force"});
    EXPECT_FALSE(contient(tout.err, "pas de glyphe")) << tout.err;

    const Sortie i = a.lancer({"import", a.rom, bdf, "--size", "2", "--crop", "--dry-run"});
    ASSERT_EQ(i.statut, 0) << i.err;
    EXPECT_TRUE(contient(i.out, rogne)) << i.out;
    // Without --size the cell that holds B is the 8 x 10 one: nothing cut.
    const Sortie deduite = a.lancer({"import", a.rom, bdf, "--crop", "--dry-run"});
    ASSERT_EQ(deduite.statut, 0) << deduite.err;
    EXPECT_TRUE(contient(deduite.out, "Police de taille 3 (")) << deduite.out;
    EXPECT_FALSE(contient(deduite.out, "rogné")) << deduite.out;
    EXPECT_EQ(lireFichier(a.rom), a.octets);
}

} // namespace
} // namespace kelvane::test
