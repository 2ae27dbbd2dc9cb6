// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/fonte.h"

#include "core/rom_font_file.h"

namespace kelvane::formats {
namespace {

bool memesLignes(const Fonte& a, const Fonte& b, int code) {
    const std::uint8_t masque = a.masque();
    for (int r = 0; r < a.hauteur(); ++r) {
        const auto i = std::size_t(r);
        if ((a.glyphes[std::size_t(code)][i] & masque) != (b.glyphes[std::size_t(code)][i] & masque)) return false;
    }
    return true;
}

} // namespace

bool Fonte::vide(int code) const noexcept {
    for (std::uint8_t ligne : glyphes[std::size_t(code)])
        if (ligne != 0) return false;
    return true;
}

Fonte fonteVide(int taille) {
    Fonte fonte;
    fonte.taille = taille;
    return fonte;
}

Fonte depuisPolice(const Police& police, int taille) {
    Fonte fonte = fonteVide(taille);
    for (int code = kPremierCode; code <= kDernierCode; ++code) {
        for (int ligne = 1; ligne <= fonte.hauteur(); ++ligne)
            fonte.glyphes[std::size_t(code)][std::size_t(ligne - 1)] =
                encoderLigne(police, taille, code, ligne, fonte.largeur());
        fonte.definis.set(std::size_t(code));
    }
    return fonte;
}

std::vector<int> versPolice(const Fonte& fonte, Police& police) {
    const Fonte avant = depuisPolice(police, fonte.taille);
    std::vector<int> changes;
    for (int code = kPremierCode; code <= kDernierCode; ++code) {
        if (!fonte.definis.test(std::size_t(code)) || memesLignes(fonte, avant, code)) continue;
        for (int ligne = 1; ligne <= fonte.hauteur(); ++ligne)
            decoderLigne(fonte.glyphes[std::size_t(code)][std::size_t(ligne - 1)], police, fonte.taille, code, ligne,
                         fonte.largeur());
        changes.push_back(code);
    }
    return changes;
}

std::vector<int> differences(const Fonte& a, const Fonte& b) {
    std::vector<int> codes;
    for (int code = kPremierCode; code <= kDernierCode; ++code)
        if (!memesLignes(a, b, code)) codes.push_back(code);
    return codes;
}

} // namespace kelvane::formats
