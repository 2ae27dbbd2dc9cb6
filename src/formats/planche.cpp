// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/planche.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>

namespace kelvane::formats {
namespace {

constexpr int kCases = 16;  // cells a row, and rows
constexpr QRgb kNoir = 0xFF000000u, kBlanc = 0xFFFFFFFFu, kGris = 0xFF808080u, kRouge = 0xFFFF0000u;
constexpr std::string_view kSignaturePng = "\x89PNG\r\n\x1A\n";

struct Geometrie {
    int largeur, hauteur, echelle;  // of a glyph, and S

    int pasX() const { return largeur * echelle + 1; }
    int pasY() const { return hauteur * echelle + 1; }
    int largeurImage() const { return kCases * pasX() + 1; }
    int hauteurImage() const { return kCases * pasY() + 1; }
    int x(int code) const { return 1 + code % kCases * pasX(); }  // of the cell's first pixel
    int y(int code) const { return 1 + code / kCases * pasY(); }
};

Geometrie geometrie(const Fonte& fonte, int echelle) {
    if (echelle < 1 || echelle > kEchelleMax)
        throw ErreurFormat("échelle " + std::to_string(echelle) + " hors de 1.." + std::to_string(kEchelleMax));
    return {fonte.largeur(), fonte.hauteur(), echelle};
}

QImage nouvelleImage(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    if (image.isNull()) throw ErreurFormat("mémoire insuffisante pour l'image PNG");
    image.fill(kBlanc);
    return image;
}

void remplir(QImage& image, int x, int y, int largeur, int hauteur, QRgb couleur) {
    for (int j = y; j < y + hauteur; ++j) {
        QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(j));
        std::fill(ligne + x, ligne + x + largeur, couleur);
    }
}

// One sheet with its top left corner at (x0, y0) of an image filled white.
void dessinerPlanche(QImage& image, int x0, int y0, const Fonte& fonte, const Geometrie& g) {
    for (int k = 0; k <= kCases; ++k) {
        remplir(image, x0 + k * g.pasX(), y0, 1, g.hauteurImage(), kGris);
        remplir(image, x0, y0 + k * g.pasY(), g.largeurImage(), 1, kGris);
    }
    for (int code = kPremierCode; code <= kDernierCode; ++code)
        for (int ligne = 1; ligne <= fonte.hauteur(); ++ligne)
            for (int colonne = 1; colonne <= fonte.largeur(); ++colonne)
                if (fonte.allume(code, ligne, colonne))
                    remplir(image, x0 + g.x(code) + (colonne - 1) * g.echelle,
                            y0 + g.y(code) + (ligne - 1) * g.echelle, g.echelle, g.echelle, kNoir);
}

// The cell's four grid lines in red.
void encadrer(QImage& image, int x0, int y0, const Geometrie& g, int code) {
    const int x = x0 + g.x(code) - 1, y = y0 + g.y(code) - 1;
    remplir(image, x, y, g.pasX() + 1, 1, kRouge);
    remplir(image, x, y + g.pasY(), g.pasX() + 1, 1, kRouge);
    remplir(image, x, y, 1, g.pasY() + 1, kRouge);
    remplir(image, x + g.pasX(), y, 1, g.pasY() + 1, kRouge);
}

std::string enPng(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG"))
        throw ErreurFormat("l'image PNG n'a pas pu être produite");
    return std::string(octets.constData(), std::size_t(octets.size()));
}

// The sheet geometry of an image of that size. Sizes 2 and 3 never share
// one: 5 S = 7 S' and 8 S = 10 S' have no common solution.
Geometrie geometrieDeLImage(int largeur, int hauteur) {
    for (const auto& [l, h] : {std::pair{5, 8}, std::pair{7, 10}}) {
        const int sx = (largeur - 17) / (kCases * l), sy = (hauteur - 17) / (kCases * h);
        const Geometrie g{l, h, sx};
        if (sx == sy && sx >= 1 && sx <= kEchelleMax && g.largeurImage() == largeur && g.hauteurImage() == hauteur)
            return g;
    }
    throw ErreurFormat("image de " + std::to_string(largeur) + " × " + std::to_string(hauteur)
                       + " pixels, qui n'est pas une planche : une planche fait (80 S + 17) × (128 S + 17)"
                         " pixels en 5 × 8 ou (112 S + 17) × (160 S + 17) en 7 × 10, S de 1 à "
                       + std::to_string(kEchelleMax) + " (à l'échelle 4 : 337 × 529 ou 465 × 657)");
}

// Reads the header only, so a huge or lying image costs nothing.
Geometrie geometrieAnnoncee(QImageReader& lecteur) {
    const QSize taille = lecteur.size();
    if (!taille.isValid()) throw ErreurFormat("image PNG illisible (en-tête abîmé)");
    return geometrieDeLImage(taille.width(), taille.height());
}

// Dark: luminance below one half once composited over white. QColor gives
// the colour whatever the image's pixel format, never premultiplied.
bool sombre(const QColor& couleur) {
    const int a = couleur.alpha();
    const auto surBlanc = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
    return 299 * surBlanc(couleur.red()) + 587 * surBlanc(couleur.green()) + 114 * surBlanc(couleur.blue()) < 127500;
}

// Only the centre pixel of each square is looked at.
Fonte lireCases(const QImage& image, const Geometrie& g) {
    Fonte fonte = fonteVide(g.largeur == 7 ? 3 : 2);
    const int centre = g.echelle / 2;
    for (int code = kPremierCode; code <= kDernierCode; ++code) {
        for (int ligne = 0; ligne < g.hauteur; ++ligne)
            for (int colonne = 0; colonne < g.largeur; ++colonne)
                if (sombre(image.pixelColor(g.x(code) + colonne * g.echelle + centre,
                                            g.y(code) + ligne * g.echelle + centre)))
                    fonte.glyphes[std::size_t(code)][std::size_t(ligne)] |= std::uint8_t(0x40u >> colonne);
        fonte.definis.set(std::size_t(code));
    }
    return fonte;
}

} // namespace

std::string ecrirePlanche(const Fonte& fonte, int echelle) {
    const Geometrie g = geometrie(fonte, echelle);
    QImage image = nouvelleImage(g.largeurImage(), g.hauteurImage());
    dessinerPlanche(image, 0, 0, fonte, g);
    return enPng(image);
}

Fonte lirePlanche(std::string_view octets) {
    if (octets.substr(0, kSignaturePng.size()) != kSignaturePng) throw ErreurFormat("ce n'est pas une image PNG");
    QByteArray donnees = QByteArray::fromRawData(octets.data(), qsizetype(octets.size()));
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    const Geometrie g = geometrieAnnoncee(lecteur);
    QImage image;
    if (!lecteur.read(&image) || image.width() != g.largeurImage() || image.height() != g.hauteurImage())
        throw ErreurFormat("image PNG illisible ou tronquée");
    return lireCases(image, g);
}

std::string plancheDifferences(const std::vector<std::pair<Fonte, Fonte>>& paires, int echelle) {
    if (paires.empty()) throw ErreurFormat("aucune police à comparer");
    const int ecart = 4 * echelle;  // white between the two sheets, and between bands
    int largeur = 0, hauteur = -ecart;
    for (const auto& [a, b] : paires) {
        if (a.taille != b.taille) throw ErreurFormat("polices de tailles différentes");
        const Geometrie g = geometrie(a, echelle);
        largeur = std::max(largeur, 2 * g.largeurImage() + ecart);
        hauteur += g.hauteurImage() + ecart;
    }
    QImage image = nouvelleImage(largeur, hauteur);
    int y = 0;
    for (const auto& [a, b] : paires) {
        const Geometrie g = geometrie(a, echelle);
        const int xB = g.largeurImage() + ecart;
        dessinerPlanche(image, 0, y, a, g);
        dessinerPlanche(image, xB, y, b, g);
        for (int code : differences(a, b)) {
            encadrer(image, 0, y, g, code);
            encadrer(image, xB, y, g, code);
        }
        y += g.hauteurImage() + ecart;
    }
    return enPng(image);
}

} // namespace kelvane::formats
