// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/dessin_pixels.h"

#include <algorithm>

#include "formats/dessins.h"
#include "platform/utf8.h"

namespace kelvane::formats {
namespace {

// French accented letters as their base letter (Latin-1 block), and the
// multiplication sign of "5 × 8" as the letter x, its very shape here.
char remplacant(char32_t c) {
    if (c == U'×') return 'x';
    struct Famille {
        char lettre;
        std::u32string_view accents;
    };
    static constexpr Famille kFamilles[] = {
        {'a', U"àâäáã"}, {'e', U"éèêë"}, {'i', U"îïí"}, {'o', U"ôöó"}, {'u', U"ùûüú"}, {'c', U"ç"}, {'y', U"ÿ"},
        {'A', U"ÀÂÄÁÃ"}, {'E', U"ÉÈÊË"}, {'I', U"ÎÏÍ"}, {'O', U"ÔÖÓ"}, {'U', U"ÙÛÜÚ"}, {'C', U"Ç"},
    };
    for (const Famille& f : kFamilles)
        if (f.accents.find(c) != std::u32string_view::npos) return f.lettre;
    return '?';
}

const Lignes& glyphe(char32_t c) {
    const dessins::PoliceDessinee& police = dessins::police5x8();
    if (c < 128 && police.dessine[c]) return police.lignes[c];
    if (c == U' ') return police.lignes[0]; // blank
    const char base = remplacant(c);
    return police.lignes[std::size_t(std::uint8_t(base))];
}

} // namespace

void remplir(Pixels& image, int x, int y, int largeur, int hauteur, const Couleur& couleur) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + largeur, int(image.largeur)), y1 = std::min(y + hauteur, int(image.hauteur));
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            const std::size_t k = (std::size_t(j) * image.largeur + std::size_t(i)) * 3;
            std::copy(couleur.begin(), couleur.end(), image.octets.begin() + std::ptrdiff_t(k));
        }
}

void ecrireEtiquette(Pixels& image, int x, int y, std::string_view texte, int e, const Couleur& couleur) {
    for (std::size_t i = 0; i < texte.size(); x += kAvanceTexte * e) {
        const std::size_t n = longueurUtf8(texte, i);
        const Lignes& lignes = glyphe(n == 0 ? U'?' : pointUtf8(texte, i, n));
        i += std::max<std::size_t>(n, 1);
        for (int ligne = 0; ligne < kHauteurTexte; ++ligne)
            for (int colonne = 0; colonne < 5; ++colonne)
                if (lignes[std::size_t(ligne)] & bitColonne(colonne + 1))
                    remplir(image, x + colonne * e, y + ligne * e, e, e, couleur);
    }
}

int caracteres(std::string_view texte) {
    int n = 0;
    for (std::size_t i = 0; i < texte.size(); i += std::max<std::size_t>(longueurUtf8(texte, i), 1)) ++n;
    return n;
}

std::string raccourci(std::string_view texte, int n) {
    int reste = caracteres(texte);
    if (reste <= n) return std::string(texte);
    std::size_t i = 0;
    for (; reste > std::max(n - 3, 0); --reste) i += std::max<std::size_t>(longueurUtf8(texte, i), 1);
    return "..." + std::string(texte.substr(i));
}

} // namespace kelvane::formats
