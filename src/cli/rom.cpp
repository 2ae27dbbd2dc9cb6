// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/rom.h"

#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "platform/settings.h"

namespace kelvane::cli {

ProfileFile tableChoisie(const Arguments& a) {
    if (!a.table) return ProfileFile(versionTablePath());
    // The reader takes a missing file for an empty table; a table the user
    // named must be there. Reading it once says so with the right message.
    lireEntier(*a.table);
    return ProfileFile(*a.table);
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
    const ProfileFile table = tableChoisie(a);
    const bool reconnue = surFichier(chemin, [&] {
        return lecture ? rom.fichier.ouvrirEtLire(table, chemin, rom.police)
                       : rom.fichier.ouvrirEtCharger(table, chemin, rom.police, acces);
    });
    if (!reconnue) throw ErreurFichier(chemin, messageRomInconnue());
}

} // namespace kelvane::cli
