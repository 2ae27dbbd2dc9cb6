// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The checks of the ROM font file target, one step of the editing cycle each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace kelvane::fuzz {

// One input of the target, decoded.
struct Cas {
    std::string table;
    std::string rom;
    int retouches = 0;     // pixels flipped between loading and saving
    int panne = 0;         // 0, or 1 + the kind of the system call that fails
    int rang = 1;          // which call of that kind fails
    int erreur = 0;        // its errno (0: it moves no byte)
    std::size_t coupe = 0; // bytes cut off the file between loading and saving
    std::uint32_t graine = 0;
};

// The lookup answers as a walk of every entry from 1 to nombre would.
void verifierRecherche(const FichierMemoire& table, const FichierMemoire& rom);

// kelvane-font's read-only load answers as the editor's load does (the
// same pixels, positions and entry, or the same I/O error) and changes
// nothing.
void verifierLectureSeule(const FichierMemoire& table, const FichierMemoire& rom);

// Load, edit, save, with the call failure of `c`: the invariants of the file.
void verifierChargementEtSauvegarde(const Cas& c, const FichierMemoire& table, FichierMemoire& rom);

} // namespace kelvane::fuzz
