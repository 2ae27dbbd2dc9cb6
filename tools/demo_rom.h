// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The synthetic demo ROMs and the version table that recognises them. Each
// is shaped like the calculators' OS upgrade file: a licence part, then the
// OS part whose data holds both fonts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::demo {

// The fixed part of a flash file header: 78 bytes before each part's data.
inline constexpr std::size_t kEnTete = 78;
inline constexpr std::uint8_t kCalculatriceTi89 = 0x98;
inline constexpr std::uint8_t kCalculatriceTi92Plus = 0x88;
inline constexpr std::uint8_t kTypeSysteme = 0x23;
inline constexpr std::uint8_t kTypeLicence = 0x3E;

// Licence text of the demo files: any length will do, it shifts the OS part.
inline constexpr std::string_view kLicence = "Kelvane demonstration file. Synthetic data, not a calculator's software: "
                                             "it only holds two hand-drawn fonts for the editor to show.\n";

// One demo ROM: where things lie in the file.
struct Modele {
    std::string_view fichier; // demo.89u, demo.9xu
    std::string_view section; // its version table section
    std::uint8_t calculatrice;
    std::size_t taille; // length of the file
    std::string_view signature;
    std::uint32_t positionSignature;
    std::uint32_t regionTaille2;                 // 255 glyphs x 8 row bytes
    std::uint32_t regionTaille3;                 // 255 glyphs x 10 row bytes
    std::uint8_t jour, mois;                     // date of the OS part, BCD
    std::uint16_t annee;                         // BCD, 0x2005
    std::uint8_t versionMajeure, versionMineure; // BCD
};

// The OS part's header follows the licence part's data.
inline constexpr std::uint32_t kDebutSysteme = std::uint32_t(kEnTete + kLicence.size());
inline constexpr std::uint32_t kDonneesSysteme = kDebutSysteme + std::uint32_t(kEnTete);

inline constexpr Modele kDemo89{
    "demo.89u", "89u", kCalculatriceTi89, 256 * 1024, "KLVD", 0x1000, 0x2A010, 0x2A810, 0x17, 0x03, 0x2005, 0x02, 0x09};
inline constexpr Modele kDemo9x{
    "demo.9xu", "9xu", kCalculatriceTi92Plus, 320 * 1024, "KLV9", 0x2345, 0x3E2A0, 0x3C100, 0x05, 0x11, 0x2004,
    0x02,       0x08};

// demo.89u, as the tests and the examples know it.
inline constexpr std::size_t kTailleRom = kDemo89.taille;
inline constexpr std::string_view kSection = kDemo89.section;
inline constexpr std::string_view kSignature = kDemo89.signature;
inline constexpr std::uint32_t kPositionSignature = kDemo89.positionSignature;
inline constexpr std::uint32_t kRegionTaille2 = kDemo89.regionTaille2;
inline constexpr std::uint32_t kRegionTaille3 = kDemo89.regionTaille3;
inline constexpr int kGlyphes = 255;

inline constexpr int octetsParGlyphe(int taille) { return taille == 2 ? 8 : 10; }

// Row bytes of glyph `code` (1..255) in size 2 or 3, as stored in the ROM:
// the drawn glyph, a blank for the space, a small box for the rest.
// Only the first octetsParGlyphe(taille) entries are used.
std::array<std::uint8_t, 10> lignesGlyphe(int taille, int code);

// The 78-byte header of a part, its data `longueur` bytes long: name
// written as given (at most 8 bytes), date and version in BCD.
struct EnTete {
    std::uint8_t versionMajeure = 0x02, versionMineure = 0x09;
    std::uint8_t jour = 0x17, mois = 0x03;
    std::uint16_t annee = 0x2005;
    std::string_view nom = "basecode";
    std::uint8_t calculatrice = kCalculatriceTi89;
    std::uint8_t typeDonnees = kTypeSysteme;
    std::uint32_t longueur = 0;
};
std::vector<std::uint8_t> enTete(const EnTete& e);

// The whole ROM file: the licence part, then the OS part holding filler
// bytes, the signature and both font regions.
std::vector<std::uint8_t> romDemo(const Modele& m = kDemo89);

// Text of kelvane.ini: ASCII, LF line ends, one entry in each of the
// sections [89u] and [9xu].
std::string tableDemo();

} // namespace kelvane::demo
