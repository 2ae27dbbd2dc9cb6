// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/flash.h"

#include <ostream>
#include <vector>

#include "cli/commandes.h"
#include "cli/conversion.h"
#include "cli/erreurs.h"
#include "core/geometrie.h"
#include "core/rom_font_file.h"
#include "platform/ascii.h"
#include "platform/profile.h"

namespace kelvane::cli {

namespace {

struct Region {
    int taille;
    std::int64_t debut, longueur;
};

std::vector<Region> regions(const Positions& p, std::optional<std::int64_t> petite) {
    std::vector<Region> r = {Region{2, p.po2, geometrie(2).octetsRegion()},
                             Region{3, p.po3, geometrie(3).octetsRegion()}};
    if (petite) r.push_back(Region{1, *petite, kOctetsRegionPetite});
    return r;
}

} // namespace

std::uint8_t calculatriceDeSection(std::string_view section) {
    if (egauxSansCasse(section, "89u")) return kCalculatriceTi89;
    if (egauxSansCasse(section, "9xu") || egauxSansCasse(section, "v2u")) return kCalculatriceTi92Plus;
    return 0;
}

FichierFlash enTetesRom(const std::string& chemin) {
    return surFichier(chemin, [&] {
        ByteFile f;
        f.open(chemin, Acces::Lecture);
        FichierFlash lu = lireFichierFlash(f);
        f.close();
        return lu;
    });
}

void decrireFlash(std::ostream& out, std::ostream& err, const FichierFlash& f, const std::string& section,
                  const Positions& p, const std::optional<SystemeRom>& os, std::optional<std::int64_t> petite) {
    if (!f.flash) {
        out << "Fichier flash : aucun en-tête (" << (os ? "image du système seule, comme un .tib" : "image brute")
            << ")\n";
        return;
    }
    out << "Fichier flash : " << f.parties.size() << (f.parties.size() > 1 ? " parties\n" : " partie\n");
    for (std::size_t i = 0; i < f.parties.size(); ++i) {
        const PartieFlash& q = f.parties[i];
        out << "Partie " << i + 1 << " : " << texteTypeDonnees(q.typeDonnees) << ", "
            << texteCalculatrice(q.calculatrice) << ", « " << texteNom(q) << " », version " << versionPartie(q) << ", "
            << texteDate(q) << ", données à " << hex(q.debutDonnees()) << ", " << q.longueurDonnees
            << (q.longueurDonnees > 1 ? " octets\n" : " octet\n");
    }
    std::vector<std::string> alertes;
    for (const Region& r : regions(p, petite)) {
        const PlaceRegion place = placerRegion(f, r.debut, r.longueur);
        out << "Police de " << nomTaille(r.taille) << " : ";
        switch (place.genre) {
        case PlaceRegion::DansDonnees:
            out << "dans les données de la " << textePartie(f, place.partie) << '\n';
            break;
        case PlaceRegion::SurEnTete:
            out << "sur " << texteEnTete(f, place) << '\n';
            break;
        case PlaceRegion::HorsParties:
        case PlaceRegion::Image:
            out << "hors des parties\n";
            break;
        }
        if (const std::string constat = constatPlace(f, place); !constat.empty())
            alertes.push_back("la police de " + nomTaille(r.taille) + " " + constat);
    }
    // An OS that names its calculator is checked against the section by
    // decrireSysteme, more precisely than by the header's byte.
    const bool produit = os && os->donnees.produit;
    if (const std::uint8_t attendue = calculatriceDeSection(section); attendue != 0 && !produit)
        for (std::size_t i = 0; i < f.parties.size(); ++i)
            if (f.parties[i].systeme() && f.parties[i].calculatrice != attendue)
                alertes.push_back("la partie " + std::to_string(i + 1) + " est un système pour "
                                  + texteCalculatrice(f.parties[i].calculatrice) + ", mais le fichier est un ."
                                  + section + " (" + texteCalculatrice(attendue) + ")");
    for (const std::string& d : defautsFlash(f)) alertes.push_back("en-tête abîmé, " + d);
    for (const std::string& a : alertes) err << "Attention : " << a << '\n';
}

void verifierHorsEnTetes(const std::string& chemin, const FichierFlash& f, const Positions& p,
                         std::optional<std::int64_t> petite) {
    for (const Region& r : regions(p, petite))
        if (const std::string refus = refusRegion(f, "la police de " + nomTaille(r.taille), r.debut, r.longueur);
            !refus.empty())
            throw ErreurFichier(chemin, ERegionInterdite(chemin, refus));
}

} // namespace kelvane::cli
