// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/licence.h"

#include "core/projet.h"

namespace kelvane {

std::string texteOptionVersion(const std::string& programme) {
    return programme + " " + kVersion + "\nCopyright © " + kAnneeCopyright + " " + kAuteur
           + "\n"
             "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"
             "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
             "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

} // namespace kelvane
