// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane-font's atomic writer when the system fails under it: the file is
// whole or as it was, the message says why, and no temporary file is left
// beside it. Where the file system cannot rename without replacing, a hard
// link does it, and a name taken meanwhile is still never written over.
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "pannes.h"
#include "platform/ioerror.h"
#include "support_cli.h"

namespace kelvane::test {
namespace {

TEST(EcritureAtomique, PannesDuSysteme) {
    const std::string ancien = "ancien contenu", autre = "écrit par un autre programme";
    const std::string nouveau(5000, 'n');
    const std::string disque = ioErrorMessage(iocode::DeviceFault), plein = ioErrorMessage(iocode::DiskFull),
                      refuse = ioErrorMessage(iocode::AccessDenied);
    struct Cas {
        const char* quoi;
        std::vector<Panne> pannes;
        bool existe;         // the file is there before, and replaced (--force); else it is new
        std::string message; // "": written
        bool autre = false;  // another program writes the file at the first failing call
    };
    const Cas cas[] = {
        {"temporaire refusé", {{Appel::CreerTemporaire, 1, EACCES}}, true, refuse},
        {"écriture en faute", {{Appel::Ecrire, 1, EIO}}, true, disque},
        {"disque plein en écrivant", {{Appel::Ecrire, 1, 0}}, false, plein},
        {"mode refusé", {{Appel::ChangerMode, 1, EPERM}}, true, refuse},
        {"fsync en faute", {{Appel::Synchroniser, 1, EIO}}, true, disque},
        {"fsync sans place", {{Appel::Synchroniser, 1, ENOSPC}}, false, plein},
        {"fermeture en faute", {{Appel::Fermer, 1, EIO}}, true, disque},
        {"remplacement en faute", {{Appel::Renommer, 1, EIO}}, true, disque},
        {"renommage en faute", {{Appel::RenommerSansRemplacer, 1, EIO}}, false, disque},
        {"nom pris au dernier moment", {{Appel::RenommerSansRemplacer, 1, EEXIST}}, false, cli::kExisteDeja},
        {"écritures interrompues", {{Appel::Ecrire, 1, EINTR}}, true, ""},
        {"écritures d'un octet", {{Appel::Ecrire, 0, kUnOctet}}, false, ""},
        // A file system without RENAME_NOREPLACE, or an older kernel: a link.
        {"lien où renommer sans remplacer manque", {{Appel::RenommerSansRemplacer, 1, EINVAL}}, false, ""},
        {"lien où renameat2 manque", {{Appel::RenommerSansRemplacer, 1, ENOSYS}}, false, ""},
        {"lien en faute", {{Appel::RenommerSansRemplacer, 1, EINVAL}, {Appel::Lier, 1, EIO}}, false, disque},
        {"lien vers un nom pris entre-temps",
         {{Appel::RenommerSansRemplacer, 1, EINVAL}},
         false,
         cli::kExisteDeja,
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const DossierTemp d;
        const std::string cible = d / "f.txt";
        if (c.existe) ecrireFichier(cible, ancien);
        std::string message;
        {
            const PanneSysteme panne(c.pannes, [&] {
                if (c.autre) ecrireFichier(cible, autre);
            });
            try {
                cli::ecrireAtomiquement(cible, nouveau, c.existe);
            } catch (const cli::ErreurFichier& e) {
                message = e.what();
            }
            EXPECT_TRUE(panne.survenue());
        }
        const std::optional<std::string> avant = c.autre    ? std::optional(autre)
                                                 : c.existe ? std::optional(ancien)
                                                            : std::nullopt;
        const std::optional<std::string> apres = c.message.empty() ? std::optional(nouveau) : avant;
        if (c.message.empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(message, cli::nomCite(cible) + " : " + c.message);
        }
        if (apres) {
            const Octets o = lireFichier(cible);
            EXPECT_TRUE(std::string(o.begin(), o.end()) == *apres) << o.size() << " bytes";
            EXPECT_EQ(contenu(d.chemin()), std::vector<std::string>{"f.txt"}) << "a temporary file was left";
        } else {
            EXPECT_EQ(contenu(d.chemin()), std::vector<std::string>{}) << "a temporary file was left";
        }
    }
}

} // namespace
} // namespace kelvane::test
