// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The OS data inside a flash file or a raw image: the checksum in each of
// its states, the product ID among the OS's fields, where the data lie in a
// file, and a checksum write that touches its four bytes and no other.
#include <gtest/gtest.h>

#include <string>

#include "core/os_data.h"
#include "pedrom.h"
#include "platform/bytefile.h"
#include "support.h"

namespace kelvane::test {
namespace {

void ecrireGrand(Octets& o, std::size_t p, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) o[p + i] = std::uint8_t(v >> (24 - 8 * i));
}

TEST(DonneesSysteme, SommeDeControleDansChaqueEtat) {
    const Octets code = motif(501, 3); // odd: L even
    const Octets juste = systemeFactice(kProduitTi89, code);
    const std::size_t position = positionSomme(juste);
    const std::uint32_t attendue = sommeMots(juste, 0, position);

    Octets perimee = juste; // a glyph changed after the sum was written
    perimee[kDebutCode + 100] ^= 0x10;
    Octets impaire = systemeFactice(kProduitTi89, motif(500, 3)); // L odd
    Octets courte = juste;
    ecrireGrand(courte, 2, 3); // L = 3: the sum would lie over L itself
    const Octets coupee(juste.begin(), juste.begin() + std::ptrdiff_t(position + 3));
    struct Cas {
        const char* nom;
        Octets donnees;
        EtatSomme etat;
        std::uint32_t lue, calculee;
    };
    const Cas cas[] = {
        {"juste", juste, EtatSomme::Juste, attendue, attendue},
        {"périmée", perimee, EtatSomme::Fausse, attendue, sommeMots(perimee, 0, position)},
        {"absente", systemeFactice(kProduitTi89, code, 0), EtatSomme::Absente, 0, attendue},
        {"L impaire", impaire, EtatSomme::Impaire, 0, 0},
        {"L trop courte", courte, EtatSomme::Courte, 0, 0},
        {"champ coupé", coupee, EtatSomme::Coupee, 0, 0},
    };
    DossierTemp d;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const DonneesSysteme lu = lireDonneesSysteme(c.donnees);
        EXPECT_TRUE(lu.champ);
        EXPECT_EQ(lu.somme, c.etat);
        EXPECT_EQ(lu.sommeLue, c.lue);
        EXPECT_EQ(lu.sommeCalculee, c.calculee);
        EXPECT_EQ(lu.produit, std::optional<std::uint8_t>(kProduitTi89));
        EXPECT_EQ(lu.signature, c.etat != EtatSomme::Coupee && c.etat != EtatSomme::Courte);

        // From a file, the data after a header: the same reading.
        Octets fichier = motif(78, 9);
        fichier.insert(fichier.end(), c.donnees.begin(), c.donnees.end());
        ecrireFichier(d / "os", fichier);
        ByteFile f;
        f.open(d / "os", Acces::Lecture);
        const DonneesSysteme deFichier = lireDonneesSysteme(f, {78, std::int64_t(c.donnees.size()), 0});
        EXPECT_EQ(deFichier.somme, lu.somme);
        EXPECT_EQ(deFichier.sommeCalculee, lu.sommeCalculee);
        EXPECT_EQ(deFichier.produit, lu.produit);
    }
}

// The sum over more than one block of the file reader, with words that
// carry past 32 bits.
TEST(DonneesSysteme, SommeSurPlusieursBlocsQuiDeborde) {
    const Octets grande = systemeFactice(kProduitTi92Plus, Octets(200001, 0xFF));
    const DonneesSysteme lu = lireDonneesSysteme(grande);
    EXPECT_EQ(lu.somme, EtatSomme::Juste);
    EXPECT_EQ(lu.sommeCalculee, sommeMots(grande, 0, positionSomme(grande)));
    EXPECT_EQ(sommeSysteme(Octets{0x12, 0x34, 0xFF, 0xFF, 0x77}), 0x11233u); // a last odd byte is not a word
    EXPECT_EQ(sommeSysteme(Octets(2 * 65538, 0xFF)), 65538u * 0xFFFFu);      // wraps
}

TEST(DonneesSysteme, SansChampNiProduit) {
    for (const Octets& o :
         {Octets{}, Octets{0x80, 0x0F, 0, 0, 0}, Octets{0x80, 0x0E, 0, 0, 0, 8, 1, 2}, motif(4096, 5)}) {
        const DonneesSysteme lu = lireDonneesSysteme(o);
        EXPECT_FALSE(lu.champ);
        EXPECT_FALSE(lu.sommeLisible());
        EXPECT_FALSE(lu.produit);
    }
    // The product ID is read among the OS's own fields, before its code: one
    // after the code field, or a field that runs past L, gives none.
    Octets apresCode = systemeFactice(kProduitTi89, Octets{0x80, 0x11, 0x09});
    apresCode[6] = 0x80;
    apresCode[7] = 0x21; // the product field's ID, now another field
    EXPECT_FALSE(lireDonneesSysteme(apresCode).produit);
    Octets depasse = systemeFactice(kProduitTi89, Octets(11, 0));
    depasse[6] = 0x80;
    depasse[7] = 0x3F;                   // a 4-byte length follows...
    ecrireGrand(depasse, 8, 0xFFFFFF00); // ...past every byte
    EXPECT_FALSE(lireDonneesSysteme(depasse).produit);
}

// PedroM's images: product IDs 03, 09, 01, 08, no checksum stored (their
// sums are what the checksum would be), the signature field after the OS
// field.
TEST(DonneesSysteme, LesQuatreImagesDePedroM) {
    const std::uint32_t sommes[] = {0x30B6BE38, 0x30C91A90, 0x30B5AE8E, 0x30B4BC77};
    for (std::size_t i = 0; i < pedrom::kImages.size(); ++i) {
        const pedrom::Image& image = pedrom::kImages[i];
        SCOPED_TRACE(image.tib);
        const auto tib = pedrom::lireTib(image);
        if (!tib) GTEST_SKIP() << pedrom::raisonAbsence(image);
        const DonneesSysteme lu = lireDonneesSysteme(*tib);
        EXPECT_EQ(lu.produit, std::optional<std::uint8_t>(image.produit));
        EXPECT_EQ(calculatriceDuProduit(image.produit), image.calculatrice);
        EXPECT_EQ(extensionDuProduit(image.produit), image.extension);
        EXPECT_EQ(lu.somme, EtatSomme::Absente);
        EXPECT_EQ(lu.sommeCalculee, sommes[i]);
        EXPECT_TRUE(lu.signature);
        EXPECT_EQ(lu.positionSomme() + 4 + 67, std::int64_t(tib->size()));
    }
}

TEST(DonneesSysteme, NomsDesCalculatrices) {
    struct Cas {
        std::uint8_t produit;
        const char* nom;
        std::uint8_t calculatrice;
        const char* extension;
    };
    for (const Cas& c :
         {Cas{0x01, "TI-92 Plus", 0x88, "9xu"}, Cas{0x03, "TI-89", 0x98, "89u"}, Cas{0x08, "Voyage 200", 0x88, "v2u"},
          Cas{0x09, "TI-89 Titanium", 0x98, "89u"}, Cas{0x42, "0x42", 0, ""}}) {
        EXPECT_EQ(texteProduit(c.produit), c.nom);
        EXPECT_EQ(calculatriceDuProduit(c.produit), c.calculatrice);
        EXPECT_EQ(extensionDuProduit(c.produit), c.extension);
    }
}

TEST(DonneesSysteme, ZoneDansLeFichier) {
    const Octets os = systemeFactice(kProduitTi89, motif(301, 1));
    const Octets flash = enFlash(os, kCalculatriceTi89);
    // A licence first: the OS part's data.
    Octets licence = enFlash(Octets(40, 'L'), kCalculatriceTi89);
    licence[0x31] = kDonneesLicence;
    Octets deux = licence;
    deux.insert(deux.end(), flash.begin(), flash.end());
    const auto z = zoneSysteme(lireFichierFlash(deux), std::int64_t(deux.size()));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->debut, std::int64_t(licence.size() + 78));
    EXPECT_EQ(z->longueur, std::int64_t(os.size()));
    EXPECT_EQ(z->partie, std::optional<std::size_t>(1));
    // A raw image is all data; a flash file with no OS part has none.
    const auto brute = zoneSysteme(lireFichierFlash(os), std::int64_t(os.size()));
    ASSERT_TRUE(brute);
    EXPECT_EQ(brute->debut, 0);
    EXPECT_FALSE(brute->partie);
    EXPECT_FALSE(zoneSysteme(lireFichierFlash(licence), std::int64_t(licence.size())));
}

TEST(DonneesSysteme, EcrireLaSommeNeToucheQueSesQuatreOctets) {
    DossierTemp d;
    Octets os = systemeFactice(kProduitTi89, motif(1001, 2));
    os[kDebutCode + 7] ^= 0xA5; // stale
    const Octets avant = enFlash(os, kCalculatriceTi89);
    ecrireFichier(d / "rom.89u", avant);
    ByteFile f;
    f.open(d / "rom.89u");
    const auto zone = zoneSysteme(lireFichierFlash(f), f.size());
    ASSERT_TRUE(zone);
    const DonneesSysteme lu = lireDonneesSysteme(f, *zone);
    ASSERT_EQ(lu.somme, EtatSomme::Fausse);
    ecrireSommeSysteme(f, *zone, lu, lu.sommeCalculee);
    EXPECT_EQ(lireDonneesSysteme(f, *zone).somme, EtatSomme::Juste);
    f.close();

    const Octets apres = lireFichier(d / "rom.89u");
    ASSERT_EQ(apres.size(), avant.size());
    const std::size_t position = 78 + positionSomme(os);
    for (std::size_t i = 0; i < apres.size(); ++i)
        if (i < position || i >= position + 4) {
            ASSERT_EQ(apres[i], avant[i]) << i;
        }
    const std::uint32_t ecrite = std::uint32_t(apres[position]) << 24 | std::uint32_t(apres[position + 1]) << 16
                                 | std::uint32_t(apres[position + 2]) << 8 | apres[position + 3];
    EXPECT_EQ(ecrite, sommeMots(os, 0, positionSomme(os)));

    // Without a readable checksum nothing is written.
    const Octets impaire = enFlash(systemeFactice(kProduitTi89, motif(1000, 2)), kCalculatriceTi89);
    ecrireFichier(d / "impaire.89u", impaire);
    f.open(d / "impaire.89u");
    const auto z = zoneSysteme(lireFichierFlash(f), f.size());
    ecrireSommeSysteme(f, *z, lireDonneesSysteme(f, *z), 0x12345678);
    f.close();
    EXPECT_EQ(lireFichier(d / "impaire.89u"), impaire);
}

} // namespace
} // namespace kelvane::test
