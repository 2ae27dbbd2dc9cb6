// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/licence.h"

#if !defined(KELVANE_VERSION) || !defined(KELVANE_ANNEE) || !defined(KELVANE_AUTEUR)
#error "KELVANE_VERSION, KELVANE_ANNEE and KELVANE_AUTEUR must come from the build"
#endif

namespace kelvane {

std::string texteVersion(const std::string& programme) {
    return programme
           + " " KELVANE_VERSION "\n"
             "Copyright © " KELVANE_ANNEE " " KELVANE_AUTEUR "\n"
             "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"
             "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
             "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

} // namespace kelvane
