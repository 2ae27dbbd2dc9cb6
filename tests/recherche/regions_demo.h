// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The demo fonts' regions as a ROM holds them, for the search's tests.
#include <cstdint>
#include <vector>

#include "demo_rom.h"

namespace kelvane::test {

// Glyphs 1 to 255 of size `taille` (2 or 3), one after another.
inline std::vector<std::uint8_t> regionDemo(int taille) {
    std::vector<std::uint8_t> r;
    for (int code = 1; code <= 255; ++code) {
        const auto lignes = demo::lignesGlyphe(taille, code);
        r.insert(r.end(), lignes.begin(), lignes.begin() + demo::octetsParGlyphe(taille));
    }
    return r;
}

} // namespace kelvane::test
