// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The demo fonts' drawings (tools/polices/*.txt), read at compile time so
// that a malformed drawing stops the build. Their form is kelvane-font's
// text form, strictly, so that kelvane-font imports them as they are:
//
//   lines starting with # (comments, the licence), then the header
//   "# kelvane 6x8", "# kelvane 8x10" or "# kelvane 8x5" (the small font);
//   then glyphs, between blank lines: "glyph N" (N from 1 to 255, anything
//   after it ignored), for the small font "width W" (0 to 8), and its rows,
//   '#' on and '.' off, the first column being bit 7 of the row byte: 8
//   rows of 6 columns for 6x8, 10 of 8 for 8x10, 5 of 8 for the small font,
//   none lit right of the glyph's width.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/geometrie.h"
#include "core/petite_police.h"

namespace kelvane::demo {

struct ArtPolice {
    int lignes = 0;                                         // rows of a glyph: 8, 10, or 5 for the small font
    std::array<std::array<std::uint8_t, 10>, 256> octets{}; // row bytes by code
    std::array<std::uint8_t, 256> largeurs{};               // columns by code: the small font's widths
    std::array<bool, 256> dessine{};
    int erreur = 0; // line of the first fault (1-based), 0 when none
};

namespace art {

constexpr bool blanche(std::string_view l) {
    for (char c : l)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

constexpr std::string_view ligne(std::string_view texte, std::size_t& pos) {
    std::size_t fin = texte.find('\n', pos);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string_view l = texte.substr(pos, fin - pos);
    pos = fin < texte.size() ? fin + 1 : fin;
    return l;
}

// N of "<mot> N ..." (0..255), -1 when the line is not that.
constexpr int nombreApres(std::string_view mot, std::string_view l) {
    if (l.substr(0, mot.size()) != mot || l.substr(mot.size(), 1) != " ") return -1;
    int n = 0;
    std::size_t i = mot.size() + 1;
    for (; i < l.size() && l[i] >= '0' && l[i] <= '9' && n <= 255; ++i) n = n * 10 + (l[i] - '0');
    if (i == mot.size() + 1 || (i < l.size() && l[i] != ' ') || n > 255) return -1;
    return n;
}

} // namespace art

constexpr ArtPolice lireArt(std::string_view texte) {
    ArtPolice p;
    std::size_t pos = 0;
    int numero = 0; // of the line last read
    const auto suivante = [&] {
        ++numero;
        return art::ligne(texte, pos);
    };
    const auto faute = [&](int ligne) {
        p.erreur = ligne;
        return p;
    };
    // The comments, then the header.
    std::size_t colonnes = 0;
    while (p.lignes == 0) {
        if (pos >= texte.size()) return faute(numero + 1);
        const std::string_view l = suivante();
        if (l == "# kelvane 6x8") {
            p.lignes = 8;
            colonnes = 6;
        } else if (l == "# kelvane 8x10") {
            p.lignes = 10;
            colonnes = 8;
        } else if (l == "# kelvane 8x5") {
            p.lignes = 5;
            colonnes = 8;
        } else if (l.empty() || l[0] != '#') {
            return faute(numero);
        }
    }
    const bool proportionnelle = p.lignes == 5;
    while (pos < texte.size()) {
        const std::string_view l = suivante();
        if (art::blanche(l)) continue;
        const int c = art::nombreApres("glyph", l);
        if (c < 1 || p.dessine[std::size_t(c)]) return faute(numero);
        p.dessine[std::size_t(c)] = true;
        int largeur = int(colonnes);
        if (proportionnelle) {
            if (pos >= texte.size()) return faute(numero + 1);
            largeur = art::nombreApres("width", suivante());
            if (largeur < 0 || largeur > 8) return faute(numero);
        }
        for (int r = 0; r < p.lignes; ++r) {
            if (pos >= texte.size()) return faute(numero + 1);
            const std::string_view rang = suivante();
            if (rang.size() != colonnes) return faute(numero);
            std::uint8_t octet = 0;
            for (std::size_t k = 0; k < rang.size(); ++k) {
                if (rang[k] == '#')
                    octet = std::uint8_t(octet | bitColonne(int(k)));
                else if (rang[k] != '.')
                    return faute(numero);
            }
            if (proportionnelle && (octet & ~masquePetite(largeur)) != 0) return faute(numero);
            p.octets[std::size_t(c)][std::size_t(r)] = octet;
        }
        p.largeurs[std::size_t(c)] = std::uint8_t(largeur);
    }
    return p;
}

// Two drawings of one form, each drawing other codes, as one font. In
// `erreur`: a fault of either, minus the first code both draw, or -256 for
// two forms.
constexpr ArtPolice reunir(ArtPolice a, const ArtPolice& b) {
    if (a.erreur != 0) return a;
    a.erreur = b.erreur;
    if (a.lignes != b.lignes && a.erreur == 0) a.erreur = -256;
    for (std::size_t c = 0; c < 256 && a.erreur == 0; ++c) {
        if (!b.dessine[c]) continue;
        if (a.dessine[c]) a.erreur = -int(c);
        a.dessine[c] = true;
        a.octets[c] = b.octets[c];
        a.largeurs[c] = b.largeurs[c];
    }
    return a;
}

// Whether every code 1..255 is drawn.
constexpr bool complete(const ArtPolice& p) {
    for (std::size_t c = 1; c < 256; ++c)
        if (!p.dessine[c]) return false;
    return p.erreur == 0;
}

} // namespace kelvane::demo
