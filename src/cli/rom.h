// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A ROM loaded the way the options say: through the editor's version table
// (or --table), or at the offsets --po2/--po3 give.
#include <string>

#include "cli/arguments.h"
#include "core/glyph_store.h"
#include "core/rom_font_file.h"
#include "platform/profile.h"

namespace kelvane::cli {

struct RomChargee {
    RomFontFile fichier;
    Police police;
    std::string table;   // the version table that was used ("" with --po2/--po3)
};

// The version table a command uses, read once: --table, which must exist
// since the user named it, else the editor's own, which may not exist yet
// (then nothing is recognised). A table that exists but cannot be read is
// an error naming it.
struct TableVersions {
    std::string chemin;
    bool absente = false;   // the editor's own table does not exist
    std::string texte;      // the file's bytes ("" when absente)

    ProfileFile lecteur() const { return ProfileFile::depuisTexte(texte); }
};
TableVersions tableChoisie(const Arguments& a);

// Loads `chemin` into `rom`. Commands that only read pass Acces::Lecture.
// Throws ErreurFichier: the editor's "Rom inconnue" message, or an I/O error.
void chargerRom(const Arguments& a, const std::string& chemin, Acces acces, RomChargee& rom);

} // namespace kelvane::cli
