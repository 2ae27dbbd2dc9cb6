// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The OS inside a ROM as kelvane-font's commands use it: info names its
// calculator and checks its checksum, import keeps a matching checksum
// matching, render draws the OS's own screen.
#include <iosfwd>
#include <optional>
#include <string>

#include "core/flash_file.h"
#include "core/os_data.h"
#include "core/rom_font_file.h"

namespace kelvane::cli {

struct SystemeRom {
    ZoneSysteme zone;
    DonneesSysteme donnees;
};

// The OS data of the file `chemin` whose headers are `f`: none for a flash
// file without an OS part, nor for a file without header that does not
// begin with the OS field (a memory image, not a .tib).
std::optional<SystemeRom> systemeRom(const std::string& chemin, const FichierFlash& f);

// "TI-89 Titanium (identifiant de produit 0x09)".
std::string produitEtIdentifiant(std::uint8_t produit);

// The calculator the OS data `d` are for: by their product ID, else by the
// calculator byte of their part's header (none for a raw image: "inconnue").
std::string calculatriceDuSysteme(const PartieFlash* partie, const DonneesSysteme& d);

// info's lines about the OS on `out`: its calculator, its checksum, which
// command updates it and what a calculator asks of an OS; warnings
// ("Attention : …") on `err` when the product ID disagrees with the header
// or the file's extension (`section`), and when the checksum is wrong or
// cannot be read.
void decrireSysteme(std::ostream& out, std::ostream& err, const FichierFlash& f, const std::optional<SystemeRom>& s,
                    const std::string& section);

// The OS data whose checksum import keeps matching (the write itself does
// it, RomFontFile::enregistrerFiches): those of `avant` when it matched.
std::optional<ZoneSysteme> sommeAGarder(const std::optional<SystemeRom>& avant);

// What import says of the OS checksum of `chemin` (`avant`, read before the
// write): one that matched and that the write kept matching (`ecrite`), or
// would keep matching (`essai`); a warning on `err` for one that did not
// match and is left alone.
void garderSomme(std::ostream& out, std::ostream& err, const std::string& chemin,
                 const std::optional<SystemeRom>& avant, bool essai,
                 const std::optional<SommeGardee>& ecrite = std::nullopt);

} // namespace kelvane::cli
