// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/bdf.h"

#include <cstdio>

namespace kelvane::formats {
namespace {

// Rows below the baseline: the calculator fonts keep their last row (size 2)
// or two rows (size 3) for descenders.
int descente(const Fonte& fonte) { return fonte.taille == 3 ? 2 : 1; }

// At 72 dots per inch a point is a pixel, so the sizes and the scalable
// widths are whole numbers.
constexpr int kResolution = 72;

// The calculator's character set is its own: codes 128-255 are not Latin-1,
// and neither are all of 1-127. Claiming ISO 8859-1 (or Unicode) would make
// X11 and font editors show and remap them as letters they are not, so the
// font names a character set of our own: the ROM's.
constexpr const char* kRegistre = "Kelvane";
constexpr const char* kCodage = "Rom";

// The default character is the space, which every calculator font has blank.
constexpr int kCaractereParDefaut = ' ';

std::string formater(const char* modele, auto... valeurs) {
    char ligne[160];
    std::snprintf(ligne, sizeof ligne, modele, valeurs...);
    return ligne;
}

std::string nomXlfd(const Fonte& f) {
    return formater("-Kelvane-Kelvane-Medium-R-Normal--%d-%d-%d-%d-C-%d-%s-%s", f.hauteur(),
                    f.hauteur() * 10, kResolution, kResolution, f.largeur() * 10, kRegistre, kCodage);
}

std::string entete(const Fonte& f) {
    const int bas = -descente(f);
    return "STARTFONT 2.1\n"
           "FONT " + nomXlfd(f) + "\n"
           + formater("SIZE %d %d %d\n", f.hauteur(), kResolution, kResolution)
           + formater("FONTBOUNDINGBOX %d %d 0 %d\n", f.largeur(), f.hauteur(), bas);
}

std::string proprietes(const Fonte& f) {
    const std::string liste[] = {
        "FOUNDRY \"Kelvane\"",
        "FAMILY_NAME \"Kelvane\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "ADD_STYLE_NAME \"\"",
        formater("PIXEL_SIZE %d", f.hauteur()),
        formater("POINT_SIZE %d", f.hauteur() * 10),
        formater("RESOLUTION_X %d", kResolution),
        formater("RESOLUTION_Y %d", kResolution),
        "SPACING \"C\"",
        formater("AVERAGE_WIDTH %d", f.largeur() * 10),
        formater("CHARSET_REGISTRY \"%s\"", kRegistre),
        formater("CHARSET_ENCODING \"%s\"", kCodage),
        formater("FONT_ASCENT %d", f.hauteur() - descente(f)),
        formater("FONT_DESCENT %d", descente(f)),
        formater("DEFAULT_CHAR %d", kCaractereParDefaut),
    };
    std::string texte = formater("STARTPROPERTIES %d\n", int(std::size(liste)));
    for (const std::string& p : liste) texte += p + "\n";
    return texte + "ENDPROPERTIES\n";
}

// BDF rows are left-aligned in whole bytes: column 1 is the top bit, one
// place above where the ROM keeps it.
std::string glyphe(const Fonte& f, int code) {
    std::string texte = formater("STARTCHAR C%03d\nENCODING %d\n", code, code)
                        + formater("SWIDTH %d 0\nDWIDTH %d 0\n", 1000 * f.largeur() / f.hauteur(), f.largeur())
                        + formater("BBX %d %d 0 %d\nBITMAP\n", f.largeur(), f.hauteur(), -descente(f));
    for (int r = 0; r < f.hauteur(); ++r)
        texte += formater("%02X\n", unsigned(f.glyphes[std::size_t(code)][std::size_t(r)] & f.masque()) << 1);
    return texte + "ENDCHAR\n";
}

} // namespace

std::string ecrireBdf(const Fonte& fonte) {
    std::string texte = entete(fonte) + proprietes(fonte)
                        + formater("CHARS %d\n", kDernierCode - kPremierCode + 1);
    for (int code = kPremierCode; code <= kDernierCode; ++code) texte += glyphe(fonte, code);
    return texte + "ENDFONT\n";
}

} // namespace kelvane::formats
