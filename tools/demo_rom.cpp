// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_rom.h"

#include <cstdio>

#include "demo_dessin.h"

namespace kelvane::demo {
namespace {

static_assert(kSignature.size() == 4);
static_assert(kPositionSignature + 4 <= kRegionTaille2);
static_assert(kRegionTaille2 + 8 * kGlyphes <= kRegionTaille3);
static_assert(kRegionTaille3 + 10 * kGlyphes <= kTailleRom);

// Marks glyphs the demo does not draw, so the editor grid never looks empty.
constexpr std::array<std::string_view, 8> kBoite2 = {
    ".....", ".....", ".###.", ".#.#.", ".#.#.", ".#.#.", ".###.", "....."};
constexpr std::array<std::string_view, 10> kBoite3 = {
    ".......", ".......", ".#####.", ".#...#.", ".#...#.",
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
    if (code >= 1 && code <= 255 && police.dessine[std::size_t(code)])
        return police.lignes[std::size_t(code)];
    if (code == ' ') return lignes;
    for (int r = 0; r < octetsParGlyphe(taille); ++r)
        lignes[std::size_t(r)] = octetLigne(taille == 2 ? kBoite2[std::size_t(r)]
                                                         : kBoite3[std::size_t(r)]);
    return lignes;
}

std::vector<std::uint8_t> romDemo() {
    std::vector<std::uint8_t> rom(kTailleRom);
    // Deterministic noise (xorshift32), so the fonts stand out from code-like
    // bytes and the file is the same on every machine.
    std::uint32_t x = 0x4B454C56u;
    for (std::uint8_t& octet : rom) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octet = std::uint8_t(x >> 24);
    }
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        rom[kPositionSignature + i] = std::uint8_t(kSignature[i]);
    for (int taille = 2; taille <= 3; ++taille) {
        const std::size_t debut = taille == 2 ? kRegionTaille2 : kRegionTaille3;
        const int n = octetsParGlyphe(taille);
        for (int code = 1; code <= kGlyphes; ++code) {
            const auto lignes = lignesGlyphe(taille, code);
            for (int r = 0; r < n; ++r)
                rom[debut + std::size_t(n) * std::size_t(code - 1) + std::size_t(r)] =
                    lignes[std::size_t(r)];
        }
    }
    return rom;
}

std::string tableDemo() {
    char texte[256];
    std::snprintf(texte, sizeof texte,
                  "[%s]\nnombre=1\nver1=%s\npos1=0x%X\npo11=1\npo21=0x%X\npo31=0x%X\n",
                  std::string(kSection).c_str(), std::string(kSignature).c_str(),
                  unsigned(kPositionSignature), unsigned(kRegionTaille2),
                  unsigned(kRegionTaille3));
    return texte;
}

} // namespace kelvane::demo
