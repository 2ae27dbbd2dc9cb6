// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support_formats.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "demo_rom.h"

namespace kelvane::test {

using formats::Fonte;

Fonte fonteDemo(int taille) {
    Fonte fonte = formats::fonteVide(taille);
    for (int code = formats::kPremierCode; code <= formats::kDernierCode; ++code) {
        const auto lignes = demo::lignesGlyphe(taille, code);
        for (int r = 0; r < fonte.hauteur(); ++r)
            fonte.glyphes[std::size_t(code)][std::size_t(r)] = lignes[std::size_t(r)];
        fonte.definis.set(std::size_t(code));
    }
    return fonte;
}

Fonte fonteAleatoire(int taille, std::uint32_t graine) {
    Fonte fonte = formats::fonteVide(taille);
    std::uint32_t x = graine * 2654435761u + 977u;
    for (int code = formats::kPremierCode; code <= formats::kDernierCode; ++code) {
        fonte.definis.set(std::size_t(code));
        if (code == ' ') continue;
        for (int r = 0; r < fonte.hauteur(); ++r) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            fonte.glyphes[std::size_t(code)][std::size_t(r)] = std::uint8_t((x >> 9) & fonte.masque());
        }
    }
    return fonte;
}

bool memesFontes(const Fonte& a, const Fonte& b) {
    return a.taille == b.taille && a.definis == b.definis && a.glyphes == b.glyphes;
}

std::string dessin(const Fonte& fonte, int code) {
    std::string d;
    for (int ligne = 1; ligne <= fonte.hauteur(); ++ligne) {
        if (ligne > 1) d += '/';
        for (int colonne = 1; colonne <= fonte.largeur(); ++colonne)
            d += fonte.allume(code, ligne, colonne) ? '#' : '.';
    }
    return d;
}

Execution executer(const std::string& commande, const std::string& dossier) {
    const std::string fichierErreurs = dossier + "/stderr.txt";
    const int brut = std::system(("cd '" + dossier + "' && " + commande + " 2>'" + fichierErreurs + "'").c_str());
    Execution e;
    if (brut != -1 && WIFEXITED(brut)) e.statut = WEXITSTATUS(brut);
    std::ifstream f(fichierErreurs, std::ios::binary);
    e.erreurs.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return e;
}

} // namespace kelvane::test
