// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Bad input of every kind a user can give: exit status 1, one French line
// naming the file and what is wrong, and not a byte changed or left behind.
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "demo_rom.h"
#include "support_cli.h"

namespace kelvane::test {
namespace {

// Every regular file of the folder with its bytes.
std::map<std::string, Octets> instantane(const std::string& dossier) {
    std::map<std::string, Octets> fichiers;
    for (const std::string& nom : contenu(dossier)) {
        struct stat st {};
        if (::stat((dossier + "/" + nom).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            fichiers[nom] = lireFichier(dossier + "/" + nom);
    }
    return fichiers;
}

std::string texte5x8(const std::string& corps) { return "# kelvane 5x8\n" + corps; }

const std::string kGlyphe65 = "glyph 65\n.###.\n#...#\n#...#\n#####\n#...#\n#...#\n#...#\n.....\n";

struct Cas {
    const char* nom;
    std::function<void(const Atelier&)> preparer;
    std::vector<std::string> args;
    std::string attendu;         // the whole line after "kelvane-font : "
    const char* immuable = nullptr;   // made immutable for the run
};

std::string exporte(const Atelier& a, const std::string& nom, int taille = 2) {
    const Sortie s = a.lancer({"export", "demo.89u", nom, "--size", std::to_string(taille)});
    EXPECT_EQ(s.statut, 0) << s.err;
    const Octets o = lireFichier(a.d / nom);
    return std::string(o.begin(), o.end());
}

void ecrire(const Atelier& a, const std::string& nom, const std::string& texte) { ecrireFichier(a.d / nom, texte); }

TEST(MauvaiseEntree, UneLigneClaireEtRienNeChange) {
    const Cas cas[] = {
        {"BDF tronqué", [](const Atelier& a) {
             const std::string bdf = exporte(a, "complet.bdf");
             ecrire(a, "coupe.bdf", bdf.substr(0, bdf.size() / 2));
             std::remove((a.d / "complet.bdf").c_str());
         }, {"import", "demo.89u", "coupe.bdf"}, "coupe.bdf : "},
        {"BDF illisible", [](const Atelier& a) { ecrire(a, "bruit.bdf", "STARTFONT 2.1\nFONT \x01\x02\nCHARS -3\n"); },
         {"import", "demo.89u", "bruit.bdf"}, "bruit.bdf : "},
        {"PCF qui n'en est pas un", [](const Atelier& a) { ecrireFichier(a.d / "faux.pcf", motif(3000, 2)); },
         {"import", "demo.89u", "faux.pcf"}, "faux.pcf : "},
        {"PCF compressé qui n'en est pas un", [](const Atelier& a) { ecrire(a, "faux.pcf.gz", "\x1f\x8b pas du gzip"); },
         {"import", "demo.89u", "faux.pcf.gz", "--size", "3"}, "faux.pcf.gz : "},
        {"PNG de mauvaise taille", [](const Atelier& a) {
             QImage image(100, 80, QImage::Format_RGB32);
             image.fill(Qt::white);
             ASSERT_TRUE(image.save(QString::fromStdString(a.d / "petite.png"), "PNG"));
         }, {"import", "demo.89u", "petite.png"}, "petite.png : image de 100 × 80"},
        {"pas un PNG", [](const Atelier& a) { ecrire(a, "texte.png", "# kelvane 5x8\n"); },
         {"import", "demo.89u", "texte.png"}, "texte.png : "},
        {"PNG tronqué", [](const Atelier& a) {
             const std::string png = exporte(a, "entiere.png");
             ecrire(a, "coupee.png", png.substr(0, png.size() / 2));
             std::remove((a.d / "entiere.png").c_str());
         }, {"import", "demo.89u", "coupee.png"}, "coupee.png : image PNG illisible ou tronquée"},
        {"ligne de mauvaise largeur",
         [](const Atelier& a) { ecrire(a, "large.txt", texte5x8("glyph 65\n.###.\n#...#.\n")); },
         {"import", "demo.89u", "large.txt"}, "large.txt : ligne 4 : "},
        {"caractère inconnu", [](const Atelier& a) { ecrire(a, "x.txt", texte5x8(kGlyphe65 + "glyph 66\n..x..\n")); },
         {"import", "demo.89u", "x.txt"}, "x.txt : ligne 12 : caractère inconnu"},
        {"glyphe hors limites", [](const Atelier& a) { ecrire(a, "g.txt", texte5x8("glyph 256\n")); },
         {"import", "demo.89u", "g.txt"}, "g.txt : ligne 2 : "},
        {"taille contredite", [](const Atelier& a) { ecrire(a, "a.txt", texte5x8(kGlyphe65)); },
         {"import", "demo.89u", "a.txt", "--size", "3"},
         "a.txt : police de taille 2 (5 × 8), pas de taille 3 (7 × 10) comme le demande --size"},
        {"glyphes trop hauts sans --crop", [](const Atelier&) {},
         {"import", "demo.89u", "/usr/share/fonts/X11/misc/6x13.pcf.gz"}, "/usr/share/fonts/X11/misc/6x13.pcf.gz : "},
        {"ROM plus courte que ses positions", [](const Atelier& a) {
             ecrire(a, "a.txt", texte5x8(kGlyphe65));
             ecrireFichier(a.d / "courte.89u", Octets(a.octets.begin(), a.octets.begin() + demo::kRegionTaille3 + 100));
         }, {"import", "courte.89u", "a.txt"}, "courte.89u : Lecture au-delà de la fin de fichier"},
        {"polices qui se chevauchent", [](const Atelier& a) { ecrire(a, "a.txt", texte5x8(kGlyphe65)); },
         {"import", "demo.89u", "a.txt", "--po2", "0x2A010", "--po3", "0x2A100"},
         "demo.89u : les deux polices se chevauchent (taille 2 de 0x2A010 à 0x2A807, taille 3 de 0x2A100 à "
         "0x2AAF5) : l'écriture de l'une déferait l'autre"},
        {"ROM en lecture seule", [](const Atelier& a) { ecrire(a, "a.txt", texte5x8(kGlyphe65)); },
         {"import", "demo.89u", "a.txt"}, "demo.89u : Accès au fichier refusé", "demo.89u"},
        {"FICHIER qui est un dossier (import)", [](const Atelier& a) { ::mkdir((a.d / "d.txt").c_str(), 0755); },
         {"import", "demo.89u", "d.txt"}, "d.txt : c'est un dossier, pas un fichier"},
        {"FICHIER qui est un dossier (export)", [](const Atelier& a) { ::mkdir((a.d / "d.png").c_str(), 0755); },
         {"export", "demo.89u", "d.png"}, "d.png : c'est un dossier, pas un fichier"},
        {"export sur un fichier existant", [](const Atelier& a) { ecrire(a, "mien.txt", "mon travail"); },
         {"export", "demo.89u", "mien.txt"}, "mien.txt : existe déjà (--force pour le remplacer)"},
        {"export dans un dossier fermé", [](const Atelier& a) { ::mkdir((a.d / "ferme").c_str(), 0755); },
         {"export", "demo.89u", "ferme/p.txt", "--force"}, "ferme/p.txt : Accès au fichier refusé", "ferme"},
        {"ROM inconnue", [](const Atelier& a) { ecrireFichier(a.d / "autre.9xu", a.octets); },
         {"info", "autre.9xu"},
         "autre.9xu : Rom inconnue, veuillez aller sur http://www.example.org/kelvane pour télécharger la mise à jour"},
        {"ROM absente", [](const Atelier&) {}, {"export", "absente.89u", "p.txt"}, "absente.89u : Fichier introuvable"},
        {"FICHIER absent", [](const Atelier&) {}, {"import", "demo.89u", "absent.bdf"}, "absent.bdf : Fichier introuvable"},
        {"table nommée absente", [](const Atelier&) {}, {"info", "demo.89u", "--table", "absente.ini"},
         "absente.ini : Fichier introuvable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Atelier a;
        c.preparer(a);
        const auto avant = instantane(a.d.chemin());
        const std::vector<std::string> noms = contenu(a.d.chemin());
        if (c.immuable && !rendreImmuable(a.d / c.immuable, true)) {
            std::cout << "chattr +i not supported here: case skipped\n";
            continue;
        }
        const Sortie s = a.lancer(c.args);
        if (c.immuable) rendreImmuable(a.d / c.immuable, false);

        EXPECT_EQ(s.statut, 1);
        EXPECT_EQ(s.err.rfind("kelvane-font : " + c.attendu, 0), 0u) << s.err;
        EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 1) << s.err;
        EXPECT_EQ(instantane(a.d.chemin()), avant);
        EXPECT_EQ(contenu(a.d.chemin()), noms);   // no temporary file left
    }
}

// A sheet that libpng complains about but reads (a text chunk with a wrong
// checksum, as a careless editor may leave) imports without a word on
// standard error.
TEST(MauvaiseEntree, PlancheAbimeeMaisLisibleSansBruit) {
    const Atelier a;
    const std::string png = exporte(a, "p.png");
    const std::string texte("\0\0\0\x05tEXtA\0bcd\0\0\0\0", 17);   // after the header chunk
    ecrire(a, "p.png", png.substr(0, 33) + texte + png.substr(33));
    const Sortie s = a.lancer({"import", "demo.89u", "p.png"});
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.err, "");
    EXPECT_NE(s.out.find("aucun glyphe modifié"), std::string::npos) << s.out;
}

// A user can read a ROM they cannot write: every command that only reads.
TEST(MauvaiseEntree, RomEnLectureSeuleSeLit) {
    const Atelier a;
    if (!rendreImmuable(a.rom, true)) GTEST_SKIP() << "chattr +i not supported here";
    const std::vector<std::vector<std::string>> lectures = {
        {"info", "demo.89u"}, {"export", "demo.89u", "p.txt"}, {"diff", "demo.89u", "demo.89u"},
        {"import", "demo.89u", "p.txt", "--dry-run"}, {"locate", "demo.89u"}};
    for (const auto& args : lectures) {
        const Sortie s = a.lancer(args);
        EXPECT_EQ(s.statut, 0) << args[0] << ": " << s.err;
    }
    rendreImmuable(a.rom, false);
    EXPECT_EQ(lireFichier(a.rom), a.octets);
}

TEST(MauvaiseEntree, ForceRemplaceSansRienLaisser) {
    const Atelier a;
    ecrireFichier(a.d / "mien.txt", std::string("ancien"));
    ::chmod((a.d / "mien.txt").c_str(), 0640);
    const Sortie s = a.lancer({"export", "demo.89u", "mien.txt", "--force"});
    ASSERT_EQ(s.statut, 0) << s.err;
    const Octets o = lireFichier(a.d / "mien.txt");
    EXPECT_EQ(std::string(o.begin(), o.begin() + 14), "# kelvane 5x8\n");
    struct stat st {};
    ASSERT_EQ(::stat((a.d / "mien.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);   // the replaced file's mode is kept
    EXPECT_EQ(contenu(a.d.chemin()), (std::vector<std::string>{"demo.89u", "mien.txt", "reglages"}));
}

} // namespace
} // namespace kelvane::test
