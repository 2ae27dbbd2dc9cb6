// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_rom.h"

#include <algorithm>
#include <cstdio>

#include "demo_dessin.h"

namespace kelvane::demo {
namespace {

// Everything but the headers lies in the OS part's data, apart from the
// rest and from each other.
constexpr bool bienPlace(const Modele& m) {
    const std::uint32_t d2 = m.regionTaille2, f2 = d2 + 8 * kGlyphes;
    const std::uint32_t d3 = m.regionTaille3, f3 = d3 + 10 * kGlyphes;
    const std::uint32_t s = m.positionSignature, fs = s + 4;
    return m.signature.size() == 4 && s > kDonneesSysteme && d2 > kDonneesSysteme && d3 > kDonneesSysteme
           && (f2 <= d3 || f3 <= d2) && (fs <= d2 || f2 <= s) && (fs <= d3 || f3 <= s) && f2 <= m.taille
           && f3 <= m.taille && fs <= m.taille;
}
static_assert(bienPlace(kDemo89) && bienPlace(kDemo9x));

// Marks glyphs the demo does not draw, so the editor grid never looks empty.
constexpr std::array<std::string_view, 8> kBoite2 = {".....", ".....", ".###.", ".#.#.",
                                                     ".#.#.", ".#.#.", ".###.", "....."};
constexpr std::array<std::string_view, 10> kBoite3 = {".......", ".......", ".#####.", ".#...#.", ".#...#.",
                                                      ".#...#.", ".#...#.", ".#####.", ".......", "......."};

constexpr std::uint8_t octetLigne(std::string_view motif) {
    std::uint8_t octet = 0;
    for (std::size_t i = 0; i < motif.size(); ++i)
        if (motif[i] == '#') octet = std::uint8_t(octet | (0x40u >> i));
    return octet;
}

} // namespace

std::array<std::uint8_t, 10> lignesGlyphe(int taille, int code) {
    const PoliceDessinee& police = taille == 2 ? police5x8() : police7x10();
    std::array<std::uint8_t, 10> lignes{};
    if (code >= 1 && code <= 255 && police.dessine[std::size_t(code)]) return police.lignes[std::size_t(code)];
    if (code == ' ') return lignes;
    for (int r = 0; r < octetsParGlyphe(taille); ++r)
        lignes[std::size_t(r)] = octetLigne(taille == 2 ? kBoite2[std::size_t(r)] : kBoite3[std::size_t(r)]);
    return lignes;
}

std::vector<std::uint8_t> enTete(const EnTete& e) {
    std::vector<std::uint8_t> o(kEnTete, 0);
    const std::string_view marque = "**TIFL**";
    std::copy(marque.begin(), marque.end(), o.begin());
    o[0x08] = e.versionMajeure;
    o[0x09] = e.versionMineure;
    o[0x0C] = e.jour;
    o[0x0D] = e.mois;
    o[0x0E] = std::uint8_t(e.annee >> 8);
    o[0x0F] = std::uint8_t(e.annee & 0xFF);
    o[0x10] = std::uint8_t(e.nom.size());
    for (std::size_t i = 0; i < e.nom.size() && i < 8; ++i) o[0x11 + i] = std::uint8_t(e.nom[i]);
    o[0x30] = e.calculatrice;
    o[0x31] = e.typeDonnees;
    for (std::size_t i = 0; i < 4; ++i) o[0x4A + i] = std::uint8_t(e.longueur >> (8 * i));
    return o;
}

std::vector<std::uint8_t> romDemo(const Modele& m) {
    std::vector<std::uint8_t> rom(m.taille);
    // Deterministic noise (xorshift32), so the fonts stand out from code-like
    // bytes and the file is the same on every machine.
    std::uint32_t x = 0x4B454C56u;
    for (std::uint8_t& octet : rom) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octet = std::uint8_t(x >> 24);
    }
    EnTete licence;
    licence.nom = "license";
    licence.calculatrice = m.calculatrice;
    licence.typeDonnees = kTypeLicence;
    licence.longueur = std::uint32_t(kLicence.size());
    const auto l = enTete(licence);
    std::copy(l.begin(), l.end(), rom.begin());
    std::copy(kLicence.begin(), kLicence.end(), rom.begin() + std::ptrdiff_t(kEnTete));

    const EnTete systeme{m.versionMajeure, m.versionMineure, m.jour,
                         m.mois,           m.annee,          "basecode",
                         m.calculatrice,   kTypeSysteme,     std::uint32_t(m.taille - kDonneesSysteme)};
    const auto s = enTete(systeme);
    std::copy(s.begin(), s.end(), rom.begin() + kDebutSysteme);
    rom[kDonneesSysteme] = 0x80; // how an OS's data begins

    for (std::size_t i = 0; i < m.signature.size(); ++i) rom[m.positionSignature + i] = std::uint8_t(m.signature[i]);
    for (int taille = 2; taille <= 3; ++taille) {
        const std::size_t debut = taille == 2 ? m.regionTaille2 : m.regionTaille3;
        const int n = octetsParGlyphe(taille);
        for (int code = 1; code <= kGlyphes; ++code) {
            const auto lignes = lignesGlyphe(taille, code);
            for (int r = 0; r < n; ++r)
                rom[debut + std::size_t(n) * std::size_t(code - 1) + std::size_t(r)] = lignes[std::size_t(r)];
        }
    }
    return rom;
}

std::string tableDemo() {
    std::string table;
    for (const Modele* m : {&kDemo89, &kDemo9x}) {
        char texte[256];
        std::snprintf(texte, sizeof texte, "[%s]\nnombre=1\nver1=%s\npos1=0x%X\npo11=1\npo21=0x%X\npo31=0x%X\n",
                      std::string(m->section).c_str(), std::string(m->signature).c_str(),
                      unsigned(m->positionSignature), unsigned(m->regionTaille2), unsigned(m->regionTaille3));
        table += texte;
    }
    return table;
}

} // namespace kelvane::demo
