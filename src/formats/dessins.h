// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A hand-drawn bitmap font, read from text art at compile time: the 5 x 8
// font that labels kelvane-font's pictures, so they look the same on every
// machine.
//
// The art is a series of bands separated by blank lines. A band starts with
// a line naming its characters (one character per token, separated by
// blanks), followed by one line per glyph row; each row line holds, for every
// named character in the same order, a token of '#' (pixel on) and '.'
// (pixel off) exactly as wide as the font.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/geometrie.h"

namespace kelvane::dessins {

struct PoliceDessinee {
    int largeur = 0; // columns drawn per glyph (5 or 7)
    int hauteur = 0; // rows per glyph (8 or 10)
    // Row bytes by character code, in ROM form: column c is bit 7 - c.
    std::array<std::array<std::uint8_t, 10>, 256> lignes{};
    std::array<bool, 256> dessine{};
    int nombre = 0;      // glyphs drawn
    bool valide = false; // false: the art is malformed (see lireDessins)
};

namespace detail {

constexpr bool estBlanc(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct Jetons {
    std::array<std::string_view, 16> t{};
    int n = 0;
    bool tropNombreux = false;
};

constexpr Jetons decouper(std::string_view ligne) {
    Jetons j;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && estBlanc(ligne[i])) ++i;
        if (i == ligne.size()) break;
        std::size_t debut = i;
        while (i < ligne.size() && !estBlanc(ligne[i])) ++i;
        if (j.n == int(j.t.size())) {
            j.tropNombreux = true;
            break;
        }
        j.t[std::size_t(j.n++)] = ligne.substr(debut, i - debut);
    }
    return j;
}

// Next line of `texte` from `pos` (without its '\n'); advances `pos`.
constexpr std::string_view ligneSuivante(std::string_view texte, std::size_t& pos) {
    std::size_t fin = texte.find('\n', pos);
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view l = texte.substr(pos, fin - pos);
    pos = fin < texte.size() ? fin + 1 : fin;
    return l;
}

} // namespace detail

// Reads the art. Any fault (a row of the wrong width or with another
// character, a band with too few rows or a different number of glyphs per
// row, a character drawn twice, a character label longer than one
// character) leaves `valide` false, so a static_assert rejects it.
constexpr PoliceDessinee lireDessins(std::string_view texte, int largeur, int hauteur) {
    PoliceDessinee p;
    p.largeur = largeur;
    p.hauteur = hauteur;
    if (largeur < 1 || largeur > 7 || hauteur < 1 || hauteur > 10) return p;
    std::size_t pos = 0;
    while (pos < texte.size()) {
        detail::Jetons noms = detail::decouper(detail::ligneSuivante(texte, pos));
        if (noms.n == 0) continue; // blank line between bands
        if (noms.tropNombreux) return p;
        std::array<int, 16> codes{};
        for (int k = 0; k < noms.n; ++k) {
            if (noms.t[std::size_t(k)].size() != 1) return p;
            int code = static_cast<unsigned char>(noms.t[std::size_t(k)][0]);
            if (code == 0 || p.dessine[std::size_t(code)]) return p;
            p.dessine[std::size_t(code)] = true;
            codes[std::size_t(k)] = code;
            ++p.nombre;
        }
        for (int r = 0; r < hauteur; ++r) {
            if (pos >= texte.size()) return p;
            detail::Jetons rangs = detail::decouper(detail::ligneSuivante(texte, pos));
            if (rangs.tropNombreux || rangs.n != noms.n) return p;
            for (int k = 0; k < noms.n; ++k) {
                std::string_view motif = rangs.t[std::size_t(k)];
                if (int(motif.size()) != largeur) return p;
                std::uint8_t octet = 0;
                for (int c = 1; c <= largeur; ++c) {
                    char x = motif[std::size_t(c - 1)];
                    if (x == '#')
                        octet = std::uint8_t(octet | bitColonne(c));
                    else if (x != '.')
                        return p;
                }
                p.lignes[std::size_t(codes[std::size_t(k)])][std::size_t(r)] = octet;
            }
        }
    }
    p.valide = true;
    return p;
}

// The 5 x 8 font: capitals, lower case, digits and some punctuation.
const PoliceDessinee& police5x8();

} // namespace kelvane::dessins
