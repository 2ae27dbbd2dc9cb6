// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the program is distributed, and the message that sends users there
// when no version table knows their ROM. Shared by the editor and kelvane-font
// so both say exactly the same thing.
#include <string>

// The distributing web sites; the first is also where updates are found.
inline constexpr char kSiteDistribution[] = "http://www.example.org/kelvane";
inline constexpr char kSiteDistribution2[] = "http://example.net";

namespace kelvane {

inline std::string messageRomInconnue() {
    return std::string("Rom inconnue, veuillez aller sur ") + kSiteDistribution
         + " pour télécharger la mise à jour";
}

} // namespace kelvane
