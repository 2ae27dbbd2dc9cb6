// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/petite.h"

#include <ostream>
#include <sys/stat.h>
#include <vector>

#include "cli/commandes.h"
#include "cli/erreurs.h"
#include "core/geometrie.h"
#include "core/petite_police.h"

namespace kelvane::cli {

namespace {

// A file that stat cannot examine counts as 0 bytes long, so the bound tests built on this fail
// instead of letting a read go ahead.
std::int64_t longueurFichier(const std::string& chemin) {
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0 ? std::int64_t(st.st_size) : 0;
}

// Depends on po2 alone, so the ROM must be loaded first. With po2 at 0x2A010 the layout puts the
// small font at 0x2A80E. A negative result means no place, which trouverPetite tests for.
std::int64_t selonDisposition(const RomChargee& rom) { return petiteSelonDisposition(rom.fichier.positions().po2); }

// "po2 + 0x7FE, disposition des calculatrices".
std::string disposition() { return "po2 + " + hex(kBlocPetite - kBlocTaille2) + ", disposition des calculatrices"; }

} // namespace

std::optional<PlacePetite> trouverPetite(const Arguments& a, const RomChargee& rom) {
    // A place the user or the table names is returned without looking at the file. Its bounds are
    // left to exigerPetite and its bytes to constatPetite, so a wrong one is reported rather than
    // silently replaced by the next source.
    if (a.petite) return PlacePetite{*a.petite, PlacePetite::Source::Option, {}};
    if (rom.petiteTable)
        return PlacePetite{*rom.petiteTable, PlacePetite::Source::Table,
                           "petite" + std::to_string(rom.fichier.entree())};
    const std::int64_t debut = selonDisposition(rom);
    // Tested before the read, so that lireZone is not asked for bytes beyond the end. A region
    // that ends exactly at the end of the file still fits.
    if (debut < 0 || debut + kOctetsRegionPetite > longueurFichier(rom.fichier.chemin())) return std::nullopt;
    const std::vector<std::uint8_t> octets =
        surFichier(rom.fichier.chemin(), [&] { return rom.fichier.lireZone(debut, kOctetsRegionPetite); });
    if (!ressemblePetitePolice(octets)) return std::nullopt;
    return PlacePetite{debut, PlacePetite::Source::Disposition, {}};
}

bool dansLeFichier(const RomChargee& rom, const PlacePetite& p) {
    return p.debut + kOctetsRegionPetite <= longueurFichier(rom.fichier.chemin());
}

PlacePetite exigerPetite(const Arguments& a, const RomChargee& rom) {
    // Two failures are told apart: no place found at all, and a place whose region runs past the
    // end. The second can only concern --petite or the table's key, since trouverPetite has
    // already held the layout's place to the same bound.
    std::optional<PlacePetite> p = trouverPetite(a, rom);
    if (!p)
        throw ErreurFichier(rom.fichier.chemin(),
                            "petite police introuvable : ni --petite"
                                + (rom.table.empty()
                                       ? std::string()
                                       : ", ni clé petite" + std::to_string(rom.fichier.entree()) + " dans la table")
                                + ", et les octets à " + hex(selonDisposition(rom)) + " (" + disposition()
                                + ") ne ressemblent pas à une petite police");
    const std::int64_t longueur = longueurFichier(rom.fichier.chemin());
    if (!dansLeFichier(rom, *p))
        throw ErreurFichier(rom.fichier.chemin(),
                            "la petite police (" + hex(p->debut) + ", " + milliers(kOctetsRegionPetite)
                                + " octets) dépasse la fin du fichier (" + milliers(longueur) + " octets)");
    return *p;
}

std::string constatPetite(const RomChargee& rom, const PlacePetite& p) { return constatRegion(rom, 1, p.debut); }

// The place is printed only once exigerPetite has accepted it, so a failure leaves no line on
// `out`. Bytes that do not read as a small font bring a warning but do not stop the command.
PlacePetite petiteUtilisee(const Arguments& a, const RomChargee& rom, std::ostream& out, std::ostream& err) {
    const PlacePetite p = exigerPetite(a, rom);
    out << "Petite police : " << decrirePetite(p) << '\n';
    if (const std::string constat = constatPetite(rom, p); !constat.empty())
        err << "Attention : " << nomCite(rom.fichier.chemin()) << " : " << constat << '\n';
    return p;
}

formats::Fonte policeDeRom(const Arguments& a, const RomChargee& rom, int taille, std::ostream& out,
                           std::ostream& err) {
    const Positions& pos = rom.fichier.positions();
    // Only size 1 goes through the search, with its messages and its possible ErreurFichier. Sizes
    // 2 and 3 take their loaded offsets in silence, and any value other than 1 or 3 falls to po2.
    const std::int64_t debut = taille == 1 ? petiteUtilisee(a, rom, out, err).debut : taille == 3 ? pos.po3 : pos.po2;
    return fonteRom(rom, taille, debut);
}

std::string decrirePetite(const PlacePetite& p) {
    switch (p.source) {
    case PlacePetite::Source::Option:
        return hex(p.debut) + " (--petite)";
    case PlacePetite::Source::Table:
        return hex(p.debut) + " (clé " + p.cle + " de la table)";
    case PlacePetite::Source::Disposition:
        break;
    }
    return hex(p.debut) + " (" + disposition() + ")";
}

} // namespace kelvane::cli
