// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Font files that hold less than they seem: glyphs without a number, a
// number given twice, no glyph at all, pixels in the sheet's unread cell 0.
// Each is said, and a file that gives nothing leaves the ROM as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support_cli.h"

namespace kelvane::test {
namespace {

// A 5 x 8 ISO10646-1 BDF font whose glyphs have these ENCODING fields
// ("65", "-1", ...), each a full block.
std::string bdf(const std::vector<std::string>& encodages) {
    std::string t = "STARTFONT 2.1\nFONT -Test-Main-Medium-R-Normal--8-80-72-72-C-50-ISO10646-1\nSIZE 8 72 72\n"
                    "FONTBOUNDINGBOX 5 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\n"
                    "CHARS "
                    + std::to_string(encodages.size()) + "\n";
    int n = 0;
    for (const std::string& e : encodages) {
        t += "STARTCHAR g" + std::to_string(n++) + "\nENCODING " + e
             + "\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 5 8 0 -1\nBITMAP\n";
        for (int r = 0; r < 8; ++r) t += "F8\n";
        t += "ENDCHAR\n";
    }
    return t + "ENDFONT\n";
}

struct Cas {
    const char* nom;
    std::string fichier;
    std::string contenu;
    int statut;
    std::string attendu; // in standard output (statut 0) or standard error (1)
};

TEST(FichierInutilisable, CeQuiNEstPasLuEstDit) {
    const Atelier a;
    const std::vector<Cas> cas = {
        {"tout sans code", "f.bdf", bdf({"-1", "-1", "-1"}), 1,
         "kelvane-font : aucun glyphe utilisable dans f.bdf (3 glyphes sans code)\n"},
        {"rien dans la calculatrice", "f.bdf", bdf({"-1", "1114111"}), 1,
         "kelvane-font : aucun glyphe utilisable dans f.bdf (1 glyphe sans code, 1 glyphe hors du jeu de "
         "caractères de la calculatrice)\n"},
        {"un sans code", "f.bdf", bdf({"65", "-1"}), 0, "f.bdf : 1 glyphe sans code ignoré\n"},
        {"deux sans code", "f.bdf", bdf({"-1", "65", "-1"}), 0, "f.bdf : 2 glyphes sans code ignorés\n"},
        // "ENCODING -1 n" numbers the glyph n, outside any standard charset.
        {"numéro propre", "f.bdf", bdf({"65", "-1 66"}), 0, "Police de taille 2 (6 × 8) : 2 glyphes modifiés"},
        {"code deux fois", "f.bdf", bdf({"65", "66", "65"}), 1,
         "kelvane-font : f.bdf : ligne 41 : ENCODING 65 déjà donné ligne 11\n"},
        {"code deux fois, l'un par -1 n", "f.bdf", bdf({"65", "-1 65"}), 1,
         "kelvane-font : f.bdf : ligne 26 : ENCODING 65 déjà donné ligne 11\n"},
        {"texte sans glyphe", "f.txt", "# kelvane 5x8\n", 1, "kelvane-font : aucun glyphe utilisable dans f.txt\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireFichier(a.d / "demo.89u", a.octets);
        ecrireFichier(a.d / c.fichier, c.contenu);
        const Sortie s = a.lancer({"import", "demo.89u", c.fichier});
        ASSERT_EQ(s.statut, c.statut) << s.err;
        if (c.statut == 0) {
            EXPECT_NE(s.out.find(c.attendu), std::string::npos) << s.out;
        } else {
            EXPECT_EQ(s.err, c.attendu);
            EXPECT_EQ(lireFichier(a.d / "demo.89u"), a.octets);
        }
    }
}

// Cell 0 is the only one no glyph reads: a pixel drawn there is said, and
// every other glyph imports as usual.
TEST(FichierInutilisable, CaseZeroDeLaPlanche) {
    const Atelier a;
    const std::string attention = "Attention : f.png : la case 0 n'est pas lue : aucun glyphe n'a le code 0\n";
    const Sortie exporte = a.lancer({"export", "demo.89u", "f.png", "--scale", "2"});
    ASSERT_EQ(exporte.statut, 0) << exporte.err;
    const Sortie telle = a.lancer({"import", "demo.89u", "f.png"});
    ASSERT_EQ(telle.statut, 0) << telle.err;
    EXPECT_EQ(telle.err, "");

    formats::Pixels image = lirePng(a.d / "f.png");
    // Cell 0 starts at (1, 1); its last column's square at scale 2, in black.
    for (std::size_t d : {0u, 1u})
        for (std::size_t c = 0; c < 3; ++c) image.octets[((1 + 3 * 2 + d) * image.largeur + 1 + 4 * 2 + d) * 3 + c] = 0;
    ecrirePng(a.d / "f.png", image);
    const Sortie dessinee = a.lancer({"import", "demo.89u", "f.png"});
    ASSERT_EQ(dessinee.statut, 0) << dessinee.err;
    EXPECT_EQ(dessinee.err, attention);
    EXPECT_NE(dessinee.out.find("aucun glyphe modifié"), std::string::npos) << dessinee.out;
    EXPECT_EQ(lireFichier(a.d / "demo.89u"), a.octets);
}

} // namespace
} // namespace kelvane::test
