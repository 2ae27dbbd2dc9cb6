// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// info: what the lookup finds in a ROM, as the editor would see it.
#include <ostream>

#include "cli/commandes.h"
#include "cli/conversion.h"
#include "cli/erreurs.h"
#include "cli/flash.h"
#include "cli/rom.h"
#include "platform/bytefile.h"

namespace kelvane::cli {

namespace {

std::string decimalEtHex(std::int64_t v) { return std::to_string(v) + " (" + hex(v) + ")"; }

int glyphesNonVides(const Police& police, int taille) {
    int n = 0;
    for (int g = 1; g <= kCaracteres; ++g) {
        bool vide = true;
        for (int l = 1; l <= kLignes && vide; ++l)
            for (int c = 1; c <= kColonnes && vide; ++c) vide = police.lire(taille, g, l, c) == 0;
        n += vide ? 0 : 1;
    }
    return n;
}

std::int64_t longueur(const std::string& chemin) {
    return surFichier(chemin, [&] {
        ByteFile f;
        f.open(chemin, Acces::Lecture);
        const std::int64_t n = f.size();
        f.close();
        return n;
    });
}

} // namespace

void info(const Arguments& a, std::ostream& out) {
    const std::string& chemin = a.fichiers[0];
    RomChargee rom;
    chargerRom(a, chemin, Acces::Lecture, rom);
    avertirRegions(rom, out);
    const Positions& pos = rom.fichier.positions();

    out << "ROM : " << nomCite(chemin) << '\n';
    const std::int64_t n = longueur(chemin);
    out << "Longueur : " << n << " octets (" << hex(n) << ")\n";
    out << "Section : " << sectionRom(chemin) << '\n';
    if (a.po2) {
        out << "Entrée : aucune (positions données par --po2 et --po3)\n";
    } else {
        out << "Entrée : " << rom.fichier.entree() << " (table " << nomCite(rom.table) << ")\n";
        out << "po1 : " << decimalEtHex(pos.po1) << '\n';
    }
    out << "po2 : " << decimalEtHex(pos.po2) << '\n';
    out << "po3 : " << decimalEtHex(pos.po3) << '\n';
    for (int taille = 2; taille <= 3; ++taille)
        out << "Glyphes non vides, " << nomTaille(taille) << " : " << glyphesNonVides(rom.police, taille)
            << " sur 255\n";
    decrireFlash(out, enTetesRom(chemin), sectionRom(chemin), pos);
}

} // namespace kelvane::cli
