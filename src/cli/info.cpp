// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// info: what the lookup finds in a ROM, as the editor would see it.
#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/commandes.h"
#include "cli/conversion.h"
#include "cli/erreurs.h"
#include "cli/flash.h"
#include "cli/petite.h"
#include "cli/rom.h"
#include "cli/systeme.h"
#include "platform/bytefile.h"

namespace kelvane::cli {

namespace {

std::string decimalEtHex(std::int64_t v) { return std::to_string(v) + " (" + hex(v) + ")"; }

// Glyphs with a pixel in the cell the calculator draws.
int glyphesNonVides(const formats::Fonte& fonte) {
    int n = 0;
    for (int code = formats::kPremierCode; code <= formats::kDernierCode; ++code) n += fonte.vide(code) ? 0 : 1;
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

int info(const Arguments& a, std::ostream& out, std::ostream& err) {
    const std::string& chemin = a.fichiers[0];
    RomChargee rom;
    Chargeur(a, err).charger(chemin, Acces::Lecture, rom);
    avertirRegions(rom, err);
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
    std::optional<PlacePetite> petite = trouverPetite(a, rom);
    if (petite && !dansLeFichier(rom, *petite)) {
        out << "petite : " << decrirePetite(*petite) << ", au-delà de la fin du fichier\n";
        petite.reset();
    } else if (petite) {
        out << "petite : " << decrirePetite(*petite) << '\n';
    } else {
        out << "petite : introuvable (--petite N ou une clé petite" << std::max(rom.fichier.entree(), 1)
            << " dans la table la donne)\n";
    }
    for (int taille = petite ? 1 : 2; taille <= 3; ++taille) {
        const std::int64_t debut = taille == 1 ? petite->debut : taille == 3 ? pos.po3 : pos.po2;
        out << "Glyphes non vides, " << nomTaille(taille) << " : " << glyphesNonVides(fonteRom(rom, taille, debut))
            << " sur 255\n";
    }
    if (petite)
        if (const std::string constat = constatPetite(rom, *petite); !constat.empty())
            err << "Attention : " << nomCite(chemin) << " : " << constat << '\n';
    const FichierFlash f = enTetesRom(chemin);
    const std::optional<SystemeRom> os = systemeRom(chemin, f);
    decrireFlash(out, err, f, sectionRom(chemin), pos, os, petite ? std::optional(petite->debut) : std::nullopt);
    decrireSysteme(out, err, f, os, sectionRom(chemin));
    return 0;
}

} // namespace kelvane::cli
