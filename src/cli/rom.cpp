// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/rom.h"

#include <cerrno>
#include <sys/stat.h>

#include "cli/erreurs.h"
#include "cli/fichiers.h"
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

void chargerRom(const Arguments& a, const std::string& chemin, Acces acces, RomChargee& rom) {
    // A command that only reads takes each region in one read; one that
    // writes loads as the editor does.
    const bool lecture = acces == Acces::Lecture;
    if (a.po2) {
        const Positions positions{1, *a.po2, *a.po3};
        surFichier(chemin, [&] {
            if (lecture) rom.fichier.lireAux(chemin, positions, rom.police);
            else rom.fichier.chargerAux(chemin, positions, rom.police, acces);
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
    if (!reconnue)
        throw ErreurFichier(chemin, messageRomInconnue(),
                            choisie.absente ? "aucune table des versions : " + nomCite(choisie.chemin)
                                                  + " n'existe pas ; --table INI donne une table, --po2 N --po3 N"
                                                    " les positions des polices"
                                            : std::string());
}

} // namespace kelvane::cli
