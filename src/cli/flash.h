// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The flash file around a ROM's fonts, as kelvane-font's commands use it:
// info describes it, import refuses to write over a header.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/systeme.h"
#include "core/flash_file.h"
#include "core/version_table.h"

namespace kelvane::cli {

// The calculator byte of the flash files a section is for (0: any): 89u
// the TI-89's, 9xu and v2u the TI-92 Plus's and Voyage 200's.
std::uint8_t calculatriceDeSection(std::string_view section);

// The headers of the file `chemin`, read one by one.
FichierFlash enTetesRom(const std::string& chemin);

// info's lines on `out`: each part and where each font lies; on `err`, the
// warnings ("Attention : …") about fonts outside an OS's data, a calculator
// that does not match the file's section, and damaged headers.
// `os`: the OS data the file holds, if any (systemeRom); `petite`: where the
// small font lies, when it was found.
void decrireFlash(std::ostream& out, std::ostream& err, const FichierFlash& f, const std::string& section,
                  const Positions& p, const std::optional<SystemeRom>& os,
                  std::optional<std::int64_t> petite = std::nullopt);

// Throws ErreurFichier naming `chemin` when a font region may not be written
// (refusRegion: over a part's header, or outside an OS's data), so that even
// a dry run says so.
void verifierHorsEnTetes(const std::string& chemin, const FichierFlash& f, const Positions& p,
                         std::optional<std::int64_t> petite = std::nullopt);

} // namespace kelvane::cli
