// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// diff's picture: the two ROMs' sheets side by side, labelled, with the
// differing cells framed.
#include <algorithm>

#include "formats/dessin_pixels.h"
#include "formats/planche.h"
#include "formats/planche_dessin.h"

namespace kelvane::formats {
namespace {

constexpr std::string_view kChiffres = "0123456789ABCDEF";

// Where things go, for scale S: labels are drawn e = S / 2 pixels a font
// pixel (at least 1), so a code fits in its cell at every scale.
struct Mise {
    int echelle, e;

    int ligne() const { return kHauteurTexte * e + 2 * e; } // a line of labels and the space below it
    int ecart() const { return 4 * echelle; }               // between the two sides, and between bands
    int marge() const { return 2 * kAvanceTexte * e + e; }  // the row codes left of a sheet
    int largeurCote(const Quadrillage& g) const { return marge() + g.largeurImage(); }
    int largeur(const Quadrillage& g) const { return 2 * largeurCote(g) + ecart(); }
    int hauteur(const Quadrillage& g) const { return 3 * ligne() + g.hauteurImage(); }
};

// A frame along the inside of the cell that leaves, from scale 3 up, the
// centre of every square (what a sheet's reader looks at) as it is: the
// centre is pixel S / 2 of its square, counted from the left or the top.
void encadrerDedans(Pixels& image, int x0, int y0, const Quadrillage& g, int code) {
    const int x = x0 + g.x(code), y = y0 + g.y(code);
    const int l = g.largeur * g.echelle, h = g.hauteur * g.echelle, t = std::max(1, (g.echelle - 1) / 2);
    remplir(image, x, y, l, t, kRouge);
    remplir(image, x, y + h - t, l, t, kRouge);
    remplir(image, x, y, t, h, kRouge);
    remplir(image, x + l - t, y, t, h, kRouge);
}

// One side of a band: name, codes, sheet, frames. (x, y): its top left corner.
void dessinerCote(Pixels& image, int x, int y, std::string_view nom, const Fonte& fonte, const std::vector<int>& codes,
                  const Mise& m, const Quadrillage& g) {
    const int e = m.e;
    ecrireEtiquette(image, x, y, raccourci(nom, (m.largeurCote(g) + e) / (kAvanceTexte * e)), e, kNoir);
    const int xPlanche = x + m.marge(), yPlanche = y + 2 * m.ligne();
    for (int k = 0; k < kCases; ++k) {
        const std::string_view chiffre = kChiffres.substr(std::size_t(k), 1);
        // Centred on the cell: a digit is 5 e wide and 7 e high.
        ecrireEtiquette(image, xPlanche + 1 + k * g.pasX() + (g.pasX() - 1 - 5 * e) / 2, y + m.ligne(), chiffre, e,
                        kNoir);
        ecrireEtiquette(image, x, yPlanche + 1 + k * g.pasY() + (g.pasY() - 1 - 7 * e) / 2, std::string(chiffre) + "0",
                        e, kNoir);
    }
    dessinerPlanche(image, xPlanche, yPlanche, fonte, g);
    for (const int code : codes) encadrerDedans(image, xPlanche, yPlanche, g, code);
}

} // namespace

std::string plancheDifferences(std::string_view nomA, std::string_view nomB,
                               const std::vector<std::pair<Fonte, Fonte>>& paires, int echelle) {
    if (paires.empty()) throw ErreurFormat("aucune police à comparer");
    const Mise m{echelle, std::max(1, echelle / 2)};
    int largeur = 0, hauteur = -m.ecart();
    for (const auto& [a, b] : paires) {
        if (a.taille != b.taille) throw ErreurFormat("polices de tailles différentes");
        const Quadrillage g = quadrillage(a, echelle);
        largeur = std::max(largeur, m.largeur(g));
        hauteur += m.hauteur(g) + m.ecart();
    }
    Pixels image(std::uint32_t(largeur), std::uint32_t(hauteur), Pixels::Canaux::Rvb);
    int y = 0;
    for (const auto& [a, b] : paires) {
        const Quadrillage g = quadrillage(a, echelle);
        const std::vector<int> codes = differences(a, b);
        ecrireEtiquette(image, 0, y, a.forme().libelle(), m.e, kNoir);
        dessinerCote(image, 0, y + m.ligne(), nomA, a, codes, m, g);
        dessinerCote(image, m.largeurCote(g) + m.ecart(), y + m.ligne(), nomB, b, codes, m, g);
        y += m.hauteur(g) + m.ecart();
    }
    return encoderPng(image);
}

} // namespace kelvane::formats
