// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finding the two fonts of a ROM that no version table lists, from its bytes
// alone, and four bytes near them that can serve as its signature.
//
// A size-2 region is 2,040 bytes (255 glyphs of 8 row bytes) whose bytes all
// have bits 7, 1 and 0 clear; a size-3 region is 2,550 bytes (255 glyphs of
// 10) whose bytes all have bit 7 clear. In both, glyph 32 (the space) is
// empty, and the glyphs of the digits and of the Latin capital and small
// letters are all non-empty and not all alike.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/geometrie.h"

namespace kelvane::recherche {

struct Candidat {
    int taille = 2;
    std::int64_t debut = 0; // offset of glyph 1
    int imprimables = 0;    // non-empty glyphs among the printable codes 33..126
    int pleineHauteur = 0;  // glyphs lit on both their first and last row
    int premiereLigne = 0;  // glyphs lit on their first row
    int distincts = 0;      // distinct glyphs among 1..255

    std::int64_t fin() const noexcept { return debut + geometrie(taille).octetsRegion(); }
};

struct Trouvailles {
    std::vector<Candidat> taille2, taille3; // each best first
};

// A stretch of the ROM, [debut, fin).
struct Zone {
    std::int64_t debut = 0;
    std::int64_t fin = INT64_MAX;
};

// Every region of either size in `rom`, ranked; or only those lying in one
// of `zones`. The memory used besides the ROM stays small whatever its size.
Trouvailles localiser(std::span<const std::uint8_t> rom);
Trouvailles localiser(std::span<const std::uint8_t> rom, std::span<const Zone> zones);

// The best size-2 and size-3 candidates that do not overlap, if any.
std::optional<std::pair<Candidat, Candidat>> meilleurePaire(const Trouvailles& t);

// How far from the regions a signature is looked for.
inline constexpr std::int64_t kRayonSignature = 65536;

// Four bytes a table can hold as written: printable ASCII, no blank or quote
// at either end (the table reader would trim them), not all four alike.
bool signatureEcrivable(const std::uint8_t* q) noexcept;

// The offset of the signature nearest the two regions, outside both, and
// inside `zone`.
std::optional<std::int64_t> chercherSignature(std::span<const std::uint8_t> rom, const Candidat& a, const Candidat& b,
                                              Zone zone = {});

} // namespace kelvane::recherche
