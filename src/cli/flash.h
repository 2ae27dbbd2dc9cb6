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

#include "core/flash_file.h"
#include "core/version_table.h"

namespace kelvane::cli {

// The headers of the file `chemin`, read one by one.
FichierFlash enTetesRom(const std::string& chemin);

// info's lines: each part, where each font lies, and the warnings
// ("Attention : …") about fonts outside an OS's data, a calculator that does
// not match the file's section, and damaged headers.
// `petite`: where the small font lies, when it was found.
void decrireFlash(std::ostream& out, const FichierFlash& f, const std::string& section, const Positions& p,
                  std::optional<std::int64_t> petite = std::nullopt);

// Throws ErreurFichier naming `chemin` when a font region overlaps a part's
// header: no font lies in a header, so the offsets are wrong for this file.
void verifierHorsEnTetes(const std::string& chemin, const FichierFlash& f, const Positions& p,
                         std::optional<std::int64_t> petite = std::nullopt);

} // namespace kelvane::cli
