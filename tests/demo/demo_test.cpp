// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The demo generator, run as the user runs it: the files it makes, what it
// refuses to overwrite, its errors, and the editor's core reading the result.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/flash_file.h"
#include "core/glyph_store.h"
#include "core/rom_font_file.h"
#include "demo_dessin.h"
#include "demo_rom.h"
#include "platform/profile.h"

namespace fs = std::filesystem;
using namespace kelvane;

namespace {

using Octets = std::vector<std::uint8_t>;

class Dossier {
public:
    Dossier() {
        std::string modele = (fs::temp_directory_path() / "kelvane_demo_XXXXXX").string();
        if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
        chemin_ = modele;
    }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(chemin_, ec);
    }
    const fs::path& chemin() const { return chemin_; }

private:
    fs::path chemin_;
};

struct Sortie {
    int code = -1;
    std::string out, err;
};

std::string lireTexte(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

Octets lireOctets(const fs::path& p) {
    std::string t = lireTexte(p);
    return Octets(t.begin(), t.end());
}

void ecrireOctets(const fs::path& p, const Octets& o) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(o.data()), std::streamsize(o.size()));
}

// Runs the generator with the given argument text (already quoted).
Sortie lancer(const Dossier& travail, const std::string& arguments) {
    const fs::path out = travail.chemin() / "stdout.txt";
    const fs::path err = travail.chemin() / "stderr.txt";
    const std::string commande =
        std::string("'") + KELVANE_DEMO_EXE + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Sortie s;
    const int statut = std::system(commande.c_str());
    s.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    s.out = lireTexte(out);
    s.err = lireTexte(err);
    return s;
}

Sortie generer(const Dossier& travail, const fs::path& cible) { return lancer(travail, "'" + cible.string() + "'"); }

std::size_t debutRegion(int taille) { return taille == 2 ? demo::kRegionTaille2 : demo::kRegionTaille3; }

// Glyph `code` of a size as text art read back from the file: '#' on, '.'
// off, over the glyph's used columns.
std::vector<std::string> dessinDansRom(const Octets& rom, int taille, int code) {
    const int n = demo::octetsParGlyphe(taille);
    const int colonnes = taille == 2 ? 5 : 7;
    std::vector<std::string> lignes;
    for (int r = 0; r < n; ++r) {
        const std::uint8_t octet = rom.at(debutRegion(taille) + std::size_t(n * (code - 1) + r));
        std::string ligne;
        for (int c = 1; c <= colonnes; ++c) ligne += (octet >> (7 - c)) & 1 ? '#' : '.';
        lignes.push_back(ligne);
    }
    return lignes;
}

const std::string kCaracteresLisibles = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

class DemoGeneree : public ::testing::Test {
protected:
    void SetUp() override {
        cible_ = travail_.chemin() / "build" / "demo"; // folders made on the way
        sortie_ = generer(travail_, cible_);
        ASSERT_EQ(sortie_.code, 0) << sortie_.err;
        rom_ = lireOctets(cible_ / "demo.89u");
    }
    Dossier travail_;
    fs::path cible_;
    Sortie sortie_;
    Octets rom_;
};

TEST_F(DemoGeneree, CreatesBothFilesAndSaysWhereInFrench) {
    EXPECT_EQ(rom_.size(), demo::kTailleRom);
    EXPECT_EQ(fs::file_size(cible_ / "demo.89u"), demo::kTailleRom);
    EXPECT_EQ(fs::file_size(cible_ / "demo.9xu"), demo::kDemo9x.taille);
    for (const char* rom : {"demo.89u", "demo.9xu"})
        EXPECT_NE(sortie_.out.find("ROM de démonstration : " + (cible_ / rom).string()), std::string::npos)
            << sortie_.out;
    EXPECT_NE(sortie_.out.find("Table des versions : " + (cible_ / "kelvane.ini").string()), std::string::npos)
        << sortie_.out;
    EXPECT_TRUE(sortie_.err.empty()) << sortie_.err;
    EXPECT_FALSE(fs::exists(cible_ / "demo.89u.partiel"));
    EXPECT_FALSE(fs::exists(cible_ / "demo.9xu.partiel"));
    EXPECT_FALSE(fs::exists(cible_ / "kelvane.ini.partiel"));
}

TEST_F(DemoGeneree, TableIsPlainAsciiAndPointsAtTheSignatureAndRegions) {
    const std::string texte = lireTexte(cible_ / "kelvane.ini");
    for (char c : texte) {
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    }
    EXPECT_EQ(texte.rfind("[89u]\n", 0), 0u) << texte;
    EXPECT_EQ(texte.back(), '\n');

    // Read as the editor reads it, so hexadecimal offsets must come out right.
    const ProfileFile table((cible_ / "kelvane.ini").string());
    EXPECT_EQ(table.readInteger("89u", "nombre", 0), 1);
    EXPECT_EQ(table.readInteger("89u", "po11", 0), 1);
    EXPECT_EQ(table.readInteger("89u", "po21", 0), std::int32_t(demo::kRegionTaille2));
    EXPECT_EQ(table.readInteger("89u", "po31", 0), std::int32_t(demo::kRegionTaille3));
    const std::string signature = table.readString("89u", "ver1", "");
    const std::int32_t pos = table.readInteger("89u", "pos1", -1);
    ASSERT_EQ(signature.size(), 4u);
    ASSERT_GE(pos, 0);
    ASSERT_LE(std::size_t(pos) + 4, rom_.size());
    EXPECT_EQ(std::string(rom_.begin() + pos, rom_.begin() + pos + 4), signature);
    EXPECT_EQ(table.readInteger("9xu", "po21", 0), std::int32_t(demo::kDemo9x.regionTaille2));
    EXPECT_EQ(table.readInteger("9xu", "po31", 0), std::int32_t(demo::kDemo9x.regionTaille3));
}

// Shaped like the calculators' OS upgrade file: a licence part, then the
// OS part for the file's calculator, whose data holds the signature and both
// fonts; read with the editor's own header reader.
TEST_F(DemoGeneree, BothAreOsFlashFilesWithEverythingInTheOsData) {
    struct Cas {
        const demo::Modele& modele;
        const char* calculatrice;
        const char* version;
        const char* date;
    };
    for (const Cas& c :
         {Cas{demo::kDemo89, "TI-89", "2.09", "17/03/2005"}, Cas{demo::kDemo9x, "TI-92 Plus", "2.08", "05/11/2004"}}) {
        SCOPED_TRACE(std::string(c.modele.fichier));
        const Octets rom = lireOctets(cible_ / c.modele.fichier);
        ASSERT_EQ(rom.size(), c.modele.taille);
        const FichierFlash f = lireFichierFlash(rom);
        ASSERT_TRUE(f.flash);
        EXPECT_TRUE(defautsFlash(f).empty());
        ASSERT_EQ(f.parties.size(), 2u);
        const PartieFlash& licence = f.parties[0];
        EXPECT_EQ(texteTypeDonnees(licence.typeDonnees), "licence");
        EXPECT_EQ(std::string(rom.begin() + licence.debutDonnees(), rom.begin() + licence.finDonnees()),
                  demo::kLicence);
        const PartieFlash& os = f.parties[1];
        EXPECT_EQ(texteTypeDonnees(os.typeDonnees), "système");
        EXPECT_EQ(texteCalculatrice(os.calculatrice), c.calculatrice);
        EXPECT_EQ(texteCalculatrice(licence.calculatrice), c.calculatrice);
        EXPECT_EQ(os.nom, "basecode");
        EXPECT_EQ(texteVersion(os), c.version);
        EXPECT_EQ(texteDate(os), c.date);
        EXPECT_EQ(os.finDonnees(), std::int64_t(rom.size()));
        EXPECT_EQ(rom[std::size_t(os.debutDonnees())], 0x80);
        for (const auto& [debut, longueur] : {std::pair<std::int64_t, std::int64_t>{c.modele.regionTaille2, 2040},
                                              {c.modele.regionTaille3, 2550},
                                              {c.modele.positionSignature, 4}}) {
            const PlaceRegion r = placerRegion(f, debut, longueur);
            EXPECT_EQ(r.genre, PlaceRegion::DansDonnees) << debut;
            EXPECT_EQ(r.partie, 1u) << debut;
        }
    }
}

// The generator writes its headers with its own code; the core's writer,
// given the parts the core reads from them, writes the same bytes.
TEST_F(DemoGeneree, CoreHeaderWriterWritesTheDemoHeaders) {
    for (const demo::Modele* m : {&demo::kDemo89, &demo::kDemo9x}) {
        SCOPED_TRACE(std::string(m->fichier));
        const Octets rom = lireOctets(cible_ / m->fichier);
        const FichierFlash f = lireFichierFlash(rom);
        ASSERT_EQ(f.parties.size(), 2u);
        for (const PartieFlash& p : f.parties) {
            const auto e = ecrireEnTeteFlash(p);
            EXPECT_EQ(Octets(e.begin(), e.end()),
                      Octets(rom.begin() + p.debut, rom.begin() + p.debut + kTailleEnTeteFlash));
        }
    }
}

TEST_F(DemoGeneree, LetterAReadsBackAsDrawnInBothSizes) {
    // Independent of the drawings' parser: catches mirrored or shifted columns.
    const std::vector<std::string> a5 = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};
    const std::vector<std::string> a7 = {"...#...", "..#.#..", ".#...#.", "#.....#", "#.....#",
                                         "#######", "#.....#", "#.....#", ".......", "......."};
    EXPECT_EQ(dessinDansRom(rom_, 2, 'A'), a5);
    EXPECT_EQ(dessinDansRom(rom_, 3, 'A'), a7);
}

TEST_F(DemoGeneree, EveryGlyphMatchesItsDrawingWithNothingOutsideTheGlyph) {
    for (int taille = 2; taille <= 3; ++taille) {
        const int n = demo::octetsParGlyphe(taille);
        const std::uint8_t horsGlyphe = taille == 2 ? 0x83 : 0x80;
        for (int code = 1; code <= demo::kGlyphes; ++code) {
            const auto attendu = demo::lignesGlyphe(taille, code);
            for (int r = 0; r < n; ++r) {
                const std::uint8_t octet = rom_[debutRegion(taille) + std::size_t(n * (code - 1) + r)];
                EXPECT_EQ(octet & horsGlyphe, 0) << "taille " << taille << " glyphe " << code;
                EXPECT_EQ(octet, attendu[std::size_t(r)])
                    << "taille " << taille << " glyphe " << code << " ligne " << r + 1;
            }
        }
    }
}

TEST_F(DemoGeneree, DigitsAndLettersAreDrawnAndAllDifferent) {
    for (int taille = 2; taille <= 3; ++taille) {
        const demo::PoliceDessinee& police = taille == 2 ? demo::police5x8() : demo::police7x10();
        std::set<std::vector<std::string>> vus;
        for (char c : kCaracteresLisibles) {
            const int code = static_cast<unsigned char>(c);
            EXPECT_TRUE(police.dessine[std::size_t(code)]) << c;
            const auto dessin = dessinDansRom(rom_, taille, code);
            bool allume = false;
            for (const auto& l : dessin) allume = allume || l.find('#') != std::string::npos;
            EXPECT_TRUE(allume) << "taille " << taille << " '" << c << "' est vide";
            EXPECT_TRUE(vus.insert(dessin).second)
                << "taille " << taille << " '" << c << "' ressemble à un autre glyphe";
        }
        // Undrawn glyphs are not blank (a small box), the space is.
        EXPECT_NE(dessinDansRom(rom_, taille, 1), dessinDansRom(rom_, taille, ' '));
    }
}

TEST_F(DemoGeneree, FillerIsDeterministicNonFontNoise) {
    std::set<std::uint8_t> valeurs;
    for (std::size_t i = demo::kDonneesSysteme + 1; i < demo::kPositionSignature; ++i) valeurs.insert(rom_[i]);
    for (std::size_t i = demo::kRegionTaille3 + 10 * 255; i < rom_.size(); ++i) valeurs.insert(rom_[i]);
    EXPECT_GT(valeurs.size(), 200u); // not zeros, not a short pattern

    Dossier autre;
    ASSERT_EQ(generer(autre, autre.chemin() / "d").code, 0);
    EXPECT_EQ(lireOctets(autre.chemin() / "d" / "demo.89u"), rom_);
    EXPECT_EQ(lireOctets(autre.chemin() / "d" / "demo.9xu"), lireOctets(cible_ / "demo.9xu"));
    // The signature appears once: no stray match elsewhere in the filler.
    const std::string image(rom_.begin(), rom_.end());
    EXPECT_EQ(image.find(demo::kSignature), std::size_t(demo::kPositionSignature));
    EXPECT_EQ(image.find(demo::kSignature, demo::kPositionSignature + 1), std::string::npos);
}

TEST_F(DemoGeneree, SecondRunKeepsEditedFiles) {
    Octets edite = rom_;
    edite[demo::kRegionTaille2 + 8 * 64] = 0x7C; // a user's edit of 'A'
    ecrireOctets(cible_ / "demo.89u", edite);
    const std::string table = "[89u]\nnombre=0\n";
    {
        std::ofstream f(cible_ / "kelvane.ini", std::ios::binary | std::ios::trunc);
        f << table;
    }
    const Sortie s = generer(travail_, cible_);
    EXPECT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(lireOctets(cible_ / "demo.89u"), edite);
    EXPECT_EQ(lireTexte(cible_ / "kelvane.ini"), table);
    EXPECT_NE(s.out.find("déjà présente"), std::string::npos) << s.out;
}

TEST_F(DemoGeneree, MissingTableAloneIsRecreatedNextToAKeptRom) {
    Octets edite = rom_;
    edite[demo::kRegionTaille3] = 0x01;
    ecrireOctets(cible_ / "demo.89u", edite);
    fs::remove(cible_ / "kelvane.ini");
    ASSERT_EQ(generer(travail_, cible_).code, 0);
    EXPECT_EQ(lireOctets(cible_ / "demo.89u"), edite);
    EXPECT_EQ(lireTexte(cible_ / "kelvane.ini"), demo::tableDemo());
}

TEST_F(DemoGeneree, EditorCoreRecognisesLoadsAndSavesItUnchanged) {
    const ProfileFile table((cible_ / "kelvane.ini").string());
    {
        RomFontFile fichier9x;
        Police police9x;
        ASSERT_TRUE(fichier9x.ouvrirEtCharger(table, (cible_ / "demo.9xu").string(), police9x));
        EXPECT_EQ(fichier9x.positions().po2, std::int32_t(demo::kDemo9x.regionTaille2));
        EXPECT_EQ(fichier9x.positions().po3, std::int32_t(demo::kDemo9x.regionTaille3));
        Police police89;
        RomFontFile fichier89;
        ASSERT_TRUE(fichier89.ouvrirEtCharger(table, (cible_ / "demo.89u").string(), police89));
        EXPECT_EQ(police9x.octets(), police89.octets()); // the same drawings
    }
    RomFontFile fichier;
    Police police;
    const std::string chemin = (cible_ / "demo.89u").string();
    ASSERT_TRUE(fichier.ouvrirEtCharger(table, chemin, police));
    EXPECT_EQ(fichier.positions().po2, std::int32_t(demo::kRegionTaille2));
    EXPECT_EQ(fichier.positions().po3, std::int32_t(demo::kRegionTaille3));
    for (int taille = 2; taille <= 3; ++taille) {
        const std::string colonnes = taille == 2 ? "#####" : "#######";
        for (char c : std::string("A0gz")) {
            const auto dessin = dessinDansRom(rom_, taille, static_cast<unsigned char>(c));
            for (std::size_t r = 0; r < dessin.size(); ++r)
                for (std::size_t k = 0; k < colonnes.size(); ++k)
                    EXPECT_EQ(police.lire(taille, c, int(r + 1), int(k + 1)), dessin[r][k] == '#' ? 1 : 0)
                        << "taille " << taille << " '" << c << "'";
        }
    }
    // With the bits outside the glyphs clear, writing the fonts back
    // reproduces the file byte for byte.
    fichier.enregistrer(police, Progression{[](int) {}, [](int) {}, [](int) {}});
    EXPECT_EQ(lireOctets(chemin), rom_);
}

TEST(DemoErreurs, UnusableFolderFailsInFrenchAndWritesNothing) {
    Dossier travail;
    const fs::path fichier = travail.chemin() / "fichier";
    ecrireOctets(fichier, Octets{1, 2, 3});

    struct Cas {
        const char* nom;
        fs::path cible;
        const char* message;
    };
    const fs::path dossierRom = travail.chemin() / "rom_dossier";
    fs::create_directories(dossierRom / "demo.89u");
    const Cas cas[] = {
        {"dossier sous un fichier", fichier / "demo", "Impossible de créer le dossier"},
        {"le dossier est un fichier", fichier, "un fichier porte déjà ce nom"},
        {"demo.89u est un dossier", dossierRom, "n'est pas un fichier"},
    };
    for (const Cas& c : cas) {
        const Sortie s = generer(travail, c.cible);
        EXPECT_EQ(s.code, 1) << c.nom;
        EXPECT_NE(s.err.find(c.message), std::string::npos) << c.nom << ": " << s.err;
    }
    EXPECT_EQ(lireOctets(fichier), (Octets{1, 2, 3}));
    EXPECT_FALSE(fs::exists(dossierRom / "kelvane.ini"));
}

TEST(DemoErreurs, FolderThatRefusesWritesFailsInFrenchAndLeavesNothing) {
    Dossier travail;
    const fs::path cible = travail.chemin() / "fige";
    fs::create_directories(cible);
    const std::string chattr = "chattr +i '" + cible.string() + "' 2>/dev/null";
    if (std::system(chattr.c_str()) != 0) GTEST_SKIP() << "chattr non pris en charge ici";
    const Sortie s = generer(travail, cible);
    std::system(("chattr -i '" + cible.string() + "'").c_str());
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.err.find("Impossible d'écrire"), std::string::npos) << s.err;
    EXPECT_TRUE(fs::is_empty(cible));
}

TEST(DemoErreurs, WrongArgumentsShowUsage) {
    Dossier travail;
    for (const std::string args : {"", "''", "a b"}) {
        const Sortie s = lancer(travail, args);
        EXPECT_EQ(s.code, 2) << args;
        EXPECT_NE(s.err.find("Usage : kelvane_demo <dossier>"), std::string::npos) << s.err;
    }
}

} // namespace
