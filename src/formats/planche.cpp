// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/planche.h"

#include <algorithm>

#include "formats/dessin_pixels.h"
#include "formats/planche_dessin.h"
#include "formats/png.h"

namespace kelvane::formats {

Geometrie geometrie(const Fonte& fonte, int echelle) {
    if (echelle < 1 || echelle > kEchelleMax)
        throw ErreurFormat("échelle " + std::to_string(echelle) + " hors de 1.." + std::to_string(kEchelleMax));
    return {fonte.taille, fonte.largeur(), fonte.hauteur(), echelle};
}

void dessinerPlanche(Pixels& image, int x0, int y0, const Fonte& fonte, const Geometrie& g) {
    for (int k = 0; k <= kCases; ++k) {
        remplir(image, x0 + k * g.pasX(), y0, 1, g.hauteurImage(), kGris);
        remplir(image, x0, y0 + k * g.pasY(), g.largeurImage(), 1, kGris);
    }
    for (int code = kPremierCode; code <= kDernierCode; ++code)
        for (int ligne = 1; ligne <= fonte.hauteur(); ++ligne)
            for (int colonne = 1; colonne <= fonte.largeur(); ++colonne)
                if (fonte.allume(code, ligne, colonne))
                    remplir(image, x0 + g.x(code) + (colonne - 1) * g.echelle, y0 + g.y(code) + (ligne - 1) * g.echelle,
                            g.echelle, g.echelle, kNoir);
}

namespace {

// The sheet geometry of an image of that size. Sizes 2 and 3 never share
// one: 5 S = 7 S' and 8 S = 10 S' have no common solution.
Geometrie geometrieDeLImage(int largeur, int hauteur) {
    for (const GeometrieFonte& f : kGeometries) {
        const int sx = (largeur - 17) / (kCases * f.largeur), sy = (hauteur - 17) / (kCases * f.hauteur);
        const Geometrie g{f.taille, f.largeur, f.hauteur, sx};
        if (sx == sy && sx >= 1 && sx <= kEchelleMax && g.largeurImage() == largeur && g.hauteurImage() == hauteur)
            return g;
    }
    // "(80 S + 17) × (128 S + 17) pixels en 5 × 8", and "337 × 529" at scale 4.
    const auto formule = [](const GeometrieFonte& f) {
        return "(" + std::to_string(kCases * f.largeur) + " S + 17) × (" + std::to_string(kCases * f.hauteur)
               + " S + 17)";
    };
    const auto exemple = [](const GeometrieFonte& f) {
        const Geometrie g{f.taille, f.largeur, f.hauteur, kEchelleDefaut};
        return std::to_string(g.largeurImage()) + " × " + std::to_string(g.hauteurImage());
    };
    const GeometrieFonte &g2 = kelvane::geometrie(2), &g3 = kelvane::geometrie(3);
    throw ErreurFormat("image de " + std::to_string(largeur) + " × " + std::to_string(hauteur)
                       + " pixels, qui n'est pas une planche : une planche fait " + formule(g2) + " pixels en "
                       + std::string(g2.nom) + " ou " + formule(g3) + " en " + std::string(g3.nom) + ", S de 1 à "
                       + std::to_string(kEchelleMax) + " (à l'échelle " + std::to_string(kEchelleDefaut) + " : "
                       + exemple(g2) + " ou " + exemple(g3) + ")");
}

// Dark: luminance below one half (the pixels are already over white).
bool sombre(const std::uint8_t* rvb) { return 299 * rvb[0] + 587 * rvb[1] + 114 * rvb[2] < 127500; }

const std::uint8_t* pixel(const Pixels& image, int x, int y) {
    return image.octets.data() + (std::size_t(y) * image.largeur + std::size_t(x)) * 3;
}

// Only the centre pixel of each square is looked at. Cell 0 is read like the
// others, to say when something was drawn there, and then blanked.
PlancheLue lireCases(const Pixels& image, const Geometrie& g) {
    PlancheLue lue{fonteVide(g.taille), false};
    Fonte& fonte = lue.fonte;
    const int centre = g.echelle / 2;
    for (int code = 0; code <= kDernierCode; ++code) {
        for (int ligne = 0; ligne < g.hauteur; ++ligne)
            for (int colonne = 0; colonne < g.largeur; ++colonne)
                if (sombre(
                        pixel(image, g.x(code) + colonne * g.echelle + centre, g.y(code) + ligne * g.echelle + centre)))
                    fonte.glyphes[std::size_t(code)][std::size_t(ligne)] |= bitColonne(colonne + 1);
        if (code >= kPremierCode) fonte.definis.set(std::size_t(code));
    }
    lue.caseZeroDessinee = !fonte.vide(0);
    fonte.glyphes[0] = {};
    return lue;
}

} // namespace

std::string ecrirePlanche(const Fonte& fonte, int echelle) {
    const Geometrie g = geometrie(fonte, echelle);
    Pixels image(std::uint32_t(g.largeurImage()), std::uint32_t(g.hauteurImage()), Pixels::Canaux::Rvb);
    dessinerPlanche(image, 0, 0, fonte, g);
    return encoderPng(image);
}

Fonte lirePlanche(std::string_view octets) { return lirePlancheEtCaseZero(octets).fonte; }

PlancheLue lirePlancheEtCaseZero(std::string_view octets) {
    // The size is checked from the header alone, so a huge or lying image costs nothing.
    const TaillePng taille = taillePng(octets);
    // The library never announces more than 2^31 - 1 pixels a side.
    const Geometrie g = geometrieDeLImage(int(taille.largeur), int(taille.hauteur));
    return lireCases(decoderPngSurBlanc(octets), g);
}

} // namespace kelvane::formats
