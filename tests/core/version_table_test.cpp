// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/version_table.h"
#include "platform/bytefile.h"
#include "platform/ioerror.h"
#include "support.h"

namespace kelvane {
namespace {

using test::DossierTemp;
using test::ecrireFichier;
using test::Octets;

// The outcome of a lookup: recognised or not, the error code if it failed,
// and the three values.
struct Issue {
    bool reconnu = false;
    int erreur = 0;
    Positions pos;
    bool operator==(const Issue& o) const {
        return reconnu == o.reconnu && erreur == o.erreur && pos.po1 == o.pos.po1 && pos.po2 == o.pos.po2
               && pos.po3 == o.pos.po3;
    }
};

std::ostream& operator<<(std::ostream& os, const Issue& i) {
    return os << "{reconnu=" << i.reconnu << " erreur=" << i.erreur << " po=" << i.pos.po1 << "," << i.pos.po2 << ","
              << i.pos.po3 << "}";
}

// The lookup as first written: every entry from 1 to nombre, each value
// fetched from the table as it is needed. The reference for the real one.
bool chercherNaif(const ProfileFile& t, std::string_view s, ByteFile& rom, Positions& pos) {
    pos.po1 = 0;
    const std::int32_t nombre = t.readInteger(s, "nombre", 0);
    for (std::int32_t i = 1; i <= nombre; ++i) {
        const std::string n = std::to_string(i);
        const std::string sig = t.readString(s, "ver" + n, "");
        rom.seek(t.readInteger(s, "pos" + n, 0));
        const auto b = rom.readBlock4();
        if (sig.size() == 4 && std::equal(b.begin(), b.end(), sig.begin(), [](std::uint8_t x, char c) {
                return x == std::uint8_t(c);
            })) {
            pos.po1 = t.readInteger(s, "po1" + n, 0);
            pos.po2 = t.readInteger(s, "po2" + n, 0);
            pos.po3 = t.readInteger(s, "po3" + n, 0);
        }
    }
    return pos.po1 != 0;
}

// The real lookup, as the editor calls it (without the entry number).
bool chercherReel(const ProfileFile& t, std::string_view s, ByteFile& rom, Positions& pos) {
    return chercherVersion(t, s, rom, pos);
}

template <class F>
Issue lancer(F chercher, const std::string& table, const std::string& rom, std::string_view section,
             Positions depart = {}) {
    Issue r;
    r.pos = depart;
    ProfileFile t(table);
    ByteFile f;
    f.open(rom);
    try {
        r.reconnu = chercher(t, section, f, r.pos);
    } catch (const EInOutError& e) {
        r.erreur = e.code();
    }
    return r;
}

class Recherche : public ::testing::Test {
protected:
    void SetUp() override {
        // "ABCD" at 16, "WXYZ" at 31, "abcdE" at 40.
        Octets rom = test::motif(64);
        const std::string ici[] = {"ABCD", "WXYZ", "abcdE"};
        const int ou[] = {16, 31, 40};
        for (int k = 0; k < 3; ++k)
            for (std::size_t j = 0; j < ici[k].size(); ++j) rom[std::size_t(ou[k]) + j] = std::uint8_t(ici[k][j]);
        ecrireFichier(rom_, rom);
        ecrireFichier(petit_, Octets{'A', 'B', 'C'});
    }

    Issue chercher(const std::string& texte, std::string_view section = "89u", Positions depart = {},
                   const std::string* rom = nullptr) {
        ecrireFichier(table_, texte);
        const std::string& r = rom ? *rom : rom_;
        const Issue issue = lancer(chercherReel, table_, r, section, depart);
        EXPECT_EQ(issue, lancer(chercherNaif, table_, r, section, depart)) << texte;
        return issue;
    }

    DossierTemp d_;
    std::string table_ = d_ / "kelvane.ini";
    std::string rom_ = d_ / "rom.89u";
    std::string petit_ = d_ / "petit.89u";
};

constexpr const char* kEntreeABCD = "ver1=ABCD\npos1=16\npo11=1\npo21=100\npo31=200\n";

TEST_F(Recherche, NombreNulNegatifOuAbsentNeLitRien) {
    // A three-byte ROM makes any signature read fail: none may happen.
    for (const std::string nombre : {"nombre=0\n", "nombre=-4\n", "", "nombre=abc\n", "nombre=$FFFFFFFF\n"}) {
        const Issue i = chercher("[89u]\n" + nombre + kEntreeABCD, "89u", {0, 7, 8}, &petit_);
        EXPECT_EQ(i, (Issue{false, 0, {0, 7, 8}})) << nombre;
    }
}

TEST_F(Recherche, UneCorrespondance) {
    EXPECT_EQ(chercher(std::string("[89u]\nnombre=1\n") + kEntreeABCD), (Issue{true, 0, {1, 100, 200}}));
    // Offsets written in every accepted form.
    for (const std::string pos : {"31", "$1F", "0x1F", "0X1f", "x1F", "\"31\""})
        EXPECT_EQ(chercher("[89u]\nnombre=1\nver1=WXYZ\npos1=" + pos + "\npo11=5\npo21=$10\npo31=0x20\n"),
                  (Issue{true, 0, {5, 16, 32}}))
            << pos;
}

TEST_F(Recherche, TableEnregistreeEnUtf16) {
    const std::u16string t = u"[89u]\r\nnombre=1\r\nver1=ABCD\r\npos1=16\r\npo11=1\r\npo21=100\r\npo31=200\r\n";
    for (const bool grand : {false, true})
        EXPECT_EQ(chercher(test::enUtf16(t, grand)), (Issue{true, 0, {1, 100, 200}})) << grand;
}

TEST_F(Recherche, SectionSansCasse) {
    EXPECT_TRUE(chercher(std::string("[89u]\nnombre=1\n") + kEntreeABCD, "89U").reconnu);
    EXPECT_TRUE(chercher(std::string("[89U]\nNombre=1\n") + "VER1=ABCD\nPos1=16\nPO11=1\n", "89u").reconnu);
    EXPECT_FALSE(chercher(std::string("[9xu]\nnombre=1\n") + kEntreeABCD, "89u").reconnu);
}

TEST_F(Recherche, SansCorrespondancePo2Po3Gardes) {
    const Issue i =
        chercher("[89u]\nnombre=2\nver1=abcd\npos1=16\npo11=1\nver2=WXYZ\npos2=30\npo12=1\n", "89u", {9, 7, 8});
    EXPECT_EQ(i, (Issue{false, 0, {0, 7, 8}})); // case matters; po1 reset, po2/po3 kept
}

TEST_F(Recherche, LaDerniereCorrespondanceGagne) {
    const std::string deux = "[89u]\nnombre=3\n"
                             "ver1=ABCD\npos1=16\npo11=1\npo21=100\npo31=200\n"
                             "ver2=QQQQ\npos2=0\npo12=9\n"
                             "ver3=WXYZ\npos3=31\npo13=2\npo23=300\npo33=400\n";
    EXPECT_EQ(chercher(deux), (Issue{true, 0, {2, 300, 400}}));

    // A last match with po1 0 leaves the file unrecognised, with its offsets.
    const std::string derniereNulle = "[89u]\nnombre=2\n"
                                      "ver1=ABCD\npos1=16\npo11=1\npo21=100\npo31=200\n"
                                      "ver2=WXYZ\npos2=31\npo22=300\n";
    EXPECT_EQ(chercher(derniereNulle), (Issue{false, 0, {0, 300, 0}}));
}

// The entry number a caller can show: the last match, whatever its po1.
TEST_F(Recherche, NumeroDeLEntreeRetenue) {
    const std::pair<std::string, std::int32_t> cas[] = {
        {std::string("nombre=1\n") + kEntreeABCD, 1},
        {"nombre=3\nver1=ABCD\npos1=16\npo11=1\nver3=WXYZ\npos3=31\npo13=2\n", 3},
        {"nombre=3\nver1=ABCD\npos1=16\npo11=1\nver2=WXYZ\npos2=31\npo12=2\nver3=QQQQ\npos3=0\npo13=3\n", 2},
        {"nombre=2\nver1=ABCD\npos1=16\npo11=1\nver2=WXYZ\npos2=31\n", 2}, // po1 0: not recognised
        {"nombre=1\nver1=QQQQ\npos1=16\npo11=1\n", 0},
        {"nombre=0\n" + std::string(kEntreeABCD), 0},
        {"nombre=9\nver7=WXYZ\npos7=31\npo17=1\n", 7},
    };
    for (const auto& [texte, attendue] : cas) {
        ecrireFichier(table_, "[89u]\n" + texte);
        const ProfileFile t(table_);
        ByteFile f;
        f.open(rom_, Acces::Lecture);
        Positions pos;
        std::int32_t entree = -1;
        chercherVersion(t, "89u", f, pos, &entree);
        EXPECT_EQ(entree, attendue) << texte;
    }
}

TEST_F(Recherche, SignatureDeTroisOuCinqCaracteres) {
    EXPECT_FALSE(chercher("[89u]\nnombre=2\nver1=ABC\npos1=16\npo11=1\nver2=abcdE\npos2=40\npo12=1\n").reconnu);
    EXPECT_FALSE(chercher("[89u]\nnombre=1\nver1=\"ABCD \"\npos1=16\npo11=1\n").reconnu);
}

TEST_F(Recherche, SignatureHorsDuFichierArreteTout) {
    // Entry 1 reads past the end of the 64-byte ROM; entry 2 would match.
    const Issue i =
        chercher(std::string("[89u]\nnombre=2\nver1=ZZZZ\npos1=61\npo11=1\n") + "ver2=ABCD\npos2=16\npo12=1\npo22=5\n",
                 "89u", {3, 4, 5});
    EXPECT_EQ(i, (Issue{false, 100, {0, 4, 5}}));
    EXPECT_EQ(chercher("[89u]\nnombre=1\nver1=ABCD\npos1=-1\npo11=1\n").erreur, 131);
    EXPECT_EQ(chercher("[89u]\nnombre=1\nver1=ABCD\npos1=16\npo11=1\n", "89u", {}, &petit_).erreur, 100);
}

TEST_F(Recherche, EntreesSansCleLisentAZero) {
    // Entry 1 has no key: it still reads four bytes at 0, so a short file
    // fails there before entry 2 is looked at.
    EXPECT_EQ(chercher("[89u]\nnombre=2\nver2=ABC\npos2=-1\npo12=1\n", "89u", {}, &petit_).erreur, 100);
    // Gaps, keys past nombre, and names that are no entry key.
    EXPECT_EQ(chercher("[89u]\nnombre=6\nver03=ABCD\npos03=16\npo103=1\n"
                       "ver4=ABCD\npos4=16\npo14=4\nver7=WXYZ\npos7=31\npo17=7\n"),
              (Issue{true, 0, {4, 0, 0}}));
}

TEST_F(Recherche, NombreEnormeRepondCommeLeNombreReel) {
    const std::string entrees = "ver1=ABCD\npos1=16\npo11=1\npo21=100\npo31=200\n"
                                "ver2=WXYZ\npos2=31\npo12=2\npo22=300\npo32=400\n"
                                "ver3=nope\npos3=0\npo13=3\n";
    ecrireFichier(table_, "[89u]\nnombre=3\n" + entrees);
    const Issue petitNombre = lancer(chercherReel, table_, rom_, "89u");
    ecrireFichier(table_, "[89u]\nnombre=2147483647\n" + entrees);
    // Must answer at once: 2^31 entries are never walked one by one.
    EXPECT_EQ(lancer(chercherReel, table_, rom_, "89u"), petitNombre);
    EXPECT_EQ(petitNombre, (Issue{true, 0, {2, 300, 400}}));
    // The same table on a three-byte file fails as the full walk would.
    EXPECT_EQ(lancer(chercherReel, table_, petit_, "89u").erreur, 100);
    ecrireFichier(table_, "[89u]\nnombre=$7FFFFFFF\nver2147483647=ABCD\npos2147483647=16\npo12147483647=6\n");
    EXPECT_EQ(lancer(chercherReel, table_, rom_, "89u"), (Issue{true, 0, {6, 0, 0}}));
}

// Random tables, small enough to walk naively, answer like the full walk:
// results, offsets and errors (which entry fails first) alike.
TEST_F(Recherche, CommeLeParcoursCompletSurDesTablesAuHasard) {
    std::mt19937 alea(20240611);
    const auto tirer = [&](int n) { return int(alea() % unsigned(n)); };
    const std::string sigs[] = {"ABCD", "WXYZ", "abcd", "ABC", "", "QQQQ"};
    const std::string poss[] = {"16", "31", "0", "-1", "62", "$10", "x1F", "0x", "1000"};
    const std::string prefixes[] = {"ver", "pos", "po1", "po2", "po3"};
    const std::string* roms[] = {&rom_, &petit_};
    for (int essai = 0; essai < 400; ++essai) {
        std::string t = "[89u]\n";
        if (tirer(6) != 0) t += "nombre=" + std::to_string(tirer(9) - 1) + "\n";
        for (int k = 0; k < 12; ++k) {
            const int i = 1 + tirer(9);
            std::string cle = prefixes[tirer(5)];
            if (tirer(4) == 0) cle[0] = char(std::toupper(cle[0]));
            cle += (tirer(10) == 0 ? "0" : "") + std::to_string(i);
            std::string val;
            if (cle[2] == 'r' || cle[2] == 'R')
                val = sigs[tirer(6)];
            else if (cle[2] == 's' || cle[2] == 'S')
                val = poss[tirer(9)];
            else
                val = std::to_string(tirer(4));
            t += cle + "=" + val + "\n";
        }
        chercher(t, "89u", {11, 22, 33}, roms[tirer(2)]);
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace kelvane
