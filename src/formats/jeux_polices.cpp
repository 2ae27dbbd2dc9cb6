// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/jeux_polices.h"

#include <array>

#include "platform/ascii.h"

namespace kelvane::formats {
namespace {

// ISO 8859-7 above its ASCII and C1 half (2003 edition): the Greek letters
// and tonos signs lie 0x2D0 below their code points; punctuation and three
// holes (0xAE, 0xD2, 0xFF) are exceptions.
char32_t grec(unsigned long n) noexcept {
    switch (n) {
    case 0xA1:
        return 0x2018;
    case 0xA2:
        return 0x2019;
    case 0xA4:
        return 0x20AC;
    case 0xA5:
        return 0x20AF;
    case 0xAF:
        return 0x2015;
    case 0xAE:
    case 0xD2:
    case 0xFF:
        return 0;
    case 0xAA:
        return 0x037A;
    default:
        break;
    }
    // The signs it shares with Latin-1.
    constexpr std::array<unsigned long, 5> kLatin1 = {0xA0, 0xA3, 0xB7, 0xBB, 0xBD};
    for (unsigned long s : kLatin1)
        if (n == s) return char32_t(n);
    if ((n >= 0xA6 && n <= 0xAD) || (n >= 0xB0 && n <= 0xB3)) return char32_t(n);
    return char32_t(n + 0x2D0);
}

} // namespace

std::optional<JeuPolice> jeuPolice(std::string_view registre, std::string_view codage) noexcept {
    if (egauxSansCasse(registre, "ISO10646") && egauxSansCasse(codage, "1")) return JeuPolice::Unicode;
    if (egauxSansCasse(registre, "ISO8859") && egauxSansCasse(codage, "1")) return JeuPolice::Latin1;
    if (egauxSansCasse(registre, "ISO8859") && egauxSansCasse(codage, "7")) return JeuPolice::Grec;
    if (egauxSansCasse(registre, "ISO646.1991") && egauxSansCasse(codage, "IRV")) return JeuPolice::Ascii;
    return std::nullopt;
}

char32_t versUnicode(JeuPolice jeu, unsigned long numero) noexcept {
    switch (jeu) {
    case JeuPolice::Unicode:
        return numero <= 0x10FFFF ? char32_t(numero) : 0;
    case JeuPolice::Latin1:
        return numero <= 0xFF ? char32_t(numero) : 0;
    case JeuPolice::Ascii:
        return numero <= 0x7F ? char32_t(numero) : 0;
    case JeuPolice::Grec:
        return numero < 0xA0 ? char32_t(numero) : numero <= 0xFF ? grec(numero) : 0;
    }
    return 0;
}

} // namespace kelvane::formats
