// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/rom.h"

#include <cerrno>
#include <ostream>
#include <sys/stat.h>
#include <vector>

#include "cli/commandes.h"
#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "core/geometrie.h"
#include "platform/inttext.h"
#include "platform/settings.h"

namespace kelvane::cli {

TableVersions tableChoisie(const Arguments& a) {
    TableVersions t;
    t.chemin = a.table ? *a.table : versionTablePath();
    struct stat st {};
    if (!a.table && ::stat(t.chemin.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        t.absente = true;
        return t;
    }
    t.texte = lireEntier(t.chemin);
    return t;
}

namespace {

// After a failed load: which region, if any, runs past the end of the file,
// said with its offset, its length and the file's, so the user sees which
// position is wrong rather than a bare end-of-file error.
std::string depassement(const std::string& chemin, const Positions& positions) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    for (int taille = 2; taille <= 3; ++taille) {
        const std::int64_t debut = taille == 2 ? positions.po2 : positions.po3;
        const GeometrieFonte& g = geometrie(taille);
        if (debut + g.octetsRegion() > st.st_size)
            return "la police " + std::string(g.nom) + " (" + hex(debut) + ", " + milliers(g.octetsRegion())
                   + " octets) dépasse la fin du fichier (" + milliers(st.st_size) + " octets)";
    }
    return {};
}

void chargerRegions(const Arguments& a, const std::string& chemin, Acces acces, RomChargee& rom);

} // namespace

void chargerRom(const Arguments& a, const std::string& chemin, Acces acces, RomChargee& rom) {
    try {
        chargerRegions(a, chemin, acces, rom);
    } catch (const ErreurFichier&) {
        // Positions are known when given or once an entry recognised the ROM.
        if (a.po2 || rom.fichier.entree() != 0) {
            const std::string message =
                depassement(chemin, a.po2 ? Positions{1, *a.po2, *a.po3} : rom.fichier.positions());
            if (!message.empty()) throw ErreurFichier(chemin, message);
        }
        throw;
    }
}

namespace {

void chargerRegions(const Arguments& a, const std::string& chemin, Acces acces, RomChargee& rom) {
    // A command that only reads takes each region in one read; one that
    // writes loads as the editor does.
    const bool lecture = acces == Acces::Lecture;
    if (a.po2) {
        const Positions positions{1, *a.po2, *a.po3};
        surFichier(chemin, [&] {
            if (lecture)
                rom.fichier.lireAux(chemin, positions, rom.police);
            else
                rom.fichier.chargerAux(chemin, positions, rom.police, acces);
        });
        return;
    }
    const TableVersions choisie = tableChoisie(a);
    rom.table = choisie.chemin;
    const ProfileFile table = choisie.lecteur();
    const bool reconnue = surFichier(chemin, [&] {
        return lecture ? rom.fichier.ouvrirEtLire(table, chemin, rom.police)
                       : rom.fichier.ouvrirEtCharger(table, chemin, rom.police, acces);
    });
    if (reconnue) {
        const std::string cle = "petite" + std::to_string(rom.fichier.entree());
        const std::optional<std::int32_t> petite = parseInteger(table.readString(sectionRom(chemin), cle, ""));
        if (petite && *petite >= 0) rom.petiteTable = petite;
        return;
    }
    throw ErreurFichier(chemin, messageRomInconnue(),
                        choisie.absente ? "aucune table des versions : " + nomCite(choisie.chemin)
                                              + " n'existe pas ; --table INI donne une table, --po2 N --po3 N"
                                                " les positions des polices"
                                        : std::string());
}

} // namespace

namespace {

// "bit 7" or "bits 7, 1 ou 0": the row-byte bits outside the glyph columns.
std::string bitsHorsColonnes(int taille) {
    const std::uint8_t masque = geometrie(taille).masque();
    std::vector<std::string> bits;
    for (int b = 7; b >= 0; --b)
        if (((masque >> b) & 1) == 0) bits.push_back(std::to_string(b));
    std::string texte = bits.size() > 1 ? "bits " : "bit ";
    for (std::size_t i = 0; i < bits.size(); ++i)
        texte += (i == 0 ? "" : i + 1 == bits.size() ? " ou " : ", ") + bits[i];
    return texte + (bits.size() > 1 ? " allumés" : " allumé");
}

} // namespace

formats::Fonte fonteRom(const RomChargee& rom, int taille, std::int64_t debut) {
    const std::string& chemin = rom.fichier.chemin();
    return surFichier(chemin, [&] {
        return formats::depuisRegion(taille, rom.fichier.lireZone(debut, formats::octetsRegion(taille)));
    });
}

std::string constatRegion(const RomChargee& rom, int taille) {
    const ExamenRegion& e = rom.fichier.examen(taille);
    if (e.ressemblePolice()) return {};
    return "la zone " + hex(e.debut) + " ne ressemble pas à une police " + std::string(geometrie(taille).nom) + " ("
           + bitsHorsColonnes(taille) + " dans " + milliers(e.horsColonnes) + " octets sur " + milliers(e.octets) + ")";
}

void avertirRegions(const RomChargee& rom, std::ostream& err) {
    for (int taille = 2; taille <= 3; ++taille) {
        const std::string constat = constatRegion(rom, taille);
        if (!constat.empty()) err << "Attention : " << nomCite(rom.fichier.chemin()) << " : " << constat << '\n';
    }
}

} // namespace kelvane::cli
