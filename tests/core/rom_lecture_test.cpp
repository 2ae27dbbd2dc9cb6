// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The read-only loads: what they load is what the editor's load gives, with
// one read a region, and they fail the same way.
#include <algorithm>
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "core/rom_font_file.h"
#include "pannes.h"
#include "platform/bytefile.h"
#include "platform/ioerror.h"
#include "support.h"

namespace kelvane {
namespace {

using test::Appel;
using test::PanneSysteme;

constexpr std::size_t kLongueur = 9000;
constexpr std::int32_t kPos = 40, kPo2 = 700, kPo3 = 3000;

class LectureRom : public ::testing::Test {
protected:
    void SetUp() override {
        octets_ = test::motif(kLongueur, 3);
        std::copy_n("TI89", 4, octets_.begin() + kPos);
        test::ecrireFichier(chemin_, octets_);
        ecrireTable(kPo3);
    }
    void ecrireTable(std::int64_t po3) {
        test::ecrireFichier(table_.path(), "[89u]\nnombre=1\nver1=TI89\npos1=" + std::to_string(kPos)
                                               + "\npo11=1\npo21=" + std::to_string(kPo2)
                                               + "\npo31=" + std::to_string(po3) + "\n");
    }
    // Read calls the lookup alone makes on this ROM.
    long lecturesDeLaRecherche() {
        const PanneSysteme journal;
        ByteFile f;
        f.open(chemin_, Acces::Lecture);
        Positions p;
        EXPECT_TRUE(chercherVersion(table_, "89u", f, p));
        f.close();
        return std::count(journal.journal().begin(), journal.journal().end(), Appel::Lire);
    }

    test::DossierTemp d_;
    std::string chemin_ = d_ / "ams.89u";
    ProfileFile table_{d_ / "kelvane.ini"};
    test::Octets octets_;
};

TEST_F(LectureRom, MemePoliceQueLeChargementDeLEditeur) {
    RomFontFile editeur, lecteur;
    Police attendue, lue;
    attendue.ecrire(1, 2, 3, 4, 1); // plane 1 is not the files' and stays
    lue.ecrire(1, 2, 3, 4, 1);
    ASSERT_TRUE(editeur.ouvrirEtCharger(table_, chemin_, attendue));
    ASSERT_TRUE(lecteur.ouvrirEtLire(table_, chemin_, lue));
    EXPECT_EQ(lue.octets(), attendue.octets());
    EXPECT_EQ(lecteur.entree(), 1);
    EXPECT_EQ(lecteur.positions().po2, kPo2);
    EXPECT_EQ(lecteur.positions().po3, kPo3);

    Police auxPositions;
    auxPositions.ecrire(1, 2, 3, 4, 1);
    lecteur.lireAux(chemin_, {1, kPo2, kPo3}, auxPositions);
    EXPECT_EQ(auxPositions.octets(), attendue.octets());
    EXPECT_EQ(lecteur.entree(), 0);
    EXPECT_EQ(test::lireFichier(chemin_), octets_);

    ecrireTable(kPo3);
    octets_[kPos] = 'X';
    test::ecrireFichier(chemin_, octets_);
    Police intacte;
    EXPECT_FALSE(lecteur.ouvrirEtLire(table_, chemin_, intacte));
    EXPECT_EQ(intacte.octets(), Police().octets());
}

TEST_F(LectureRom, UneLectureParRegion) {
    const long recherche = lecturesDeLaRecherche();
    RomFontFile rom;
    Police police;
    {
        const PanneSysteme journal;
        ASSERT_TRUE(rom.ouvrirEtLire(table_, chemin_, police));
        EXPECT_EQ(std::count(journal.journal().begin(), journal.journal().end(), Appel::Lire), recherche + 2);
    }
    const PanneSysteme journal;
    rom.lireAux(chemin_, {1, kPo2, kPo3}, police);
    EXPECT_EQ(std::count(journal.journal().begin(), journal.journal().end(), Appel::Lire), 2);
}

// As the editor's load: the I/O error's code, and the file closed.
TEST_F(LectureRom, EchecsCommeLEditeur) {
    const int recherche = int(lecturesDeLaRecherche());
    struct Cas {
        const char* nom;
        std::int64_t po3;
        int rang; // of the failing read; 0: none
        int erreur;
        int code;
    };
    const Cas cas[] = {
        {"région au-delà de la fin", std::int64_t{kLongueur} - 2549, 0, 0, iocode::ReadPastEnd},
        {"disque en faute", kPo3, recherche + 2, EIO, ioCodeFromErrno(EIO)},
        {"fichier raccourci entre-temps", kPo3, recherche + 1, 0, iocode::ReadPastEnd},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireTable(c.po3);
        RomFontFile rom;
        Police police;
        const PanneSysteme panne(Appel::Lire, c.rang == 0 ? -1 : c.rang, c.erreur);
        try {
            rom.ouvrirEtLire(table_, chemin_, police);
            ADD_FAILURE() << "pas d'erreur";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.code(), c.code);
        }
        const auto& j = panne.journal();
        EXPECT_EQ(std::count(j.begin(), j.end(), Appel::Ouvrir), std::count(j.begin(), j.end(), Appel::Fermer));
    }
    EXPECT_EQ(test::lireFichier(chemin_), octets_);
}

} // namespace
} // namespace kelvane
