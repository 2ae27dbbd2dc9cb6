// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The charsets of desktop bitmap fonts that import reads by character: what
// Unicode character each of their numbers is. The calculator's own set then
// gives the code (core/jeu_calculatrice.h).
#include <optional>
#include <string_view>

namespace kelvane::formats {

enum class JeuPolice {
    Unicode, // ISO10646-1
    Latin1,  // ISO8859-1: its numbers are Unicode's first 256
    Ascii,   // ISO646.1991-IRV: Unicode's first 128
    Grec,    // ISO8859-7
};

// The charset a font's CHARSET_REGISTRY and CHARSET_ENCODING name (ASCII case
// ignored); nothing for one not read by character.
std::optional<JeuPolice> jeuPolice(std::string_view registre, std::string_view codage) noexcept;

// The character at `numero` in `jeu`, 0 where the charset has none.
char32_t versUnicode(JeuPolice jeu, unsigned long numero) noexcept;

} // namespace kelvane::formats
