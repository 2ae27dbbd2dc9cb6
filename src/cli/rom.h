// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A ROM loaded the way the options say: through the editor's version table
// (or --table), or at the offsets --po2/--po3 give.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "core/glyph_store.h"
#include "core/rom_font_file.h"
#include "formats/fonte.h"
#include "platform/profile.h"

namespace kelvane::cli {

struct RomChargee {
    RomFontFile fichier;
    Police police;
    std::string table; // the version table that was used ("" with --po2/--po3)
    // The entry's petiteN key, where the small font's glyph 1 lies, when the
    // table gives one (kelvane-font's own key: the editor has no small font).
    std::optional<std::int32_t> petiteTable;
};

// The version table a command uses, read once: --table, which must exist
// since the user named it, else the editor's own, which may not exist yet
// (then nothing is recognised). A table that exists but cannot be read is
// an error naming it.
struct TableVersions {
    std::string chemin;
    bool absente = false;                               // the editor's own table does not exist
    std::string texte;                                  // the file's bytes ("" when absente)
    ProfileFile lecteur = ProfileFile::depuisTexte({}); // reads `texte`, noting what it cannot use
};
TableVersions tableChoisie(const Arguments& a);

// An "Attention : …" line on `err` for each note of the table's reader after
// the first `dits` (which then counts them all): a value the lookup read as
// a number that is none, a second section of the name it looked up.
void avertirTable(const TableVersions& t, std::size_t& dits, std::ostream& err);

// Loads a command's ROMs: through the version table, read once for all of
// them, or at the offsets --po2/--po3 give. What the table's reader cannot
// use is said on `err`, once, even when the lookup then fails.
class Chargeur {
public:
    Chargeur(const Arguments& a, std::ostream& err) : a_(a), err_(err) {}
    // Commands that only read pass Acces::Lecture. Throws ErreurFichier: the
    // editor's "Rom inconnue" message, or an I/O error.
    void charger(const std::string& chemin, Acces acces, RomChargee& rom);

private:
    void chargerRegions(const std::string& chemin, Acces acces, RomChargee& rom);

    const Arguments& a_;
    std::ostream& err_;
    std::optional<TableVersions> table_;
    std::size_t dits_ = 0; // the table's notes already said
};

// The bytes of region `taille` (1, 2 or 3) at `debut` of the loaded ROM, as
// a font file format takes them.
formats::Fonte fonteRom(const RomChargee& rom, int taille, std::int64_t debut);

// "" when the bytes at the loaded offsets of size `taille` read as a font of
// that size, and no offset up to one glyph away reads clearly better; else
// what was found: "la police de taille 2 semble commencer à 0x2A010, pas à
// 0x2A011, où l'espace (code 32) n'est pas vide", "la zone 0x100 ne
// ressemble pas à une police de taille 3 (8 × 10) : colonne de gauche (bit 7)
// allumée dans 254 glyphes sur 255, …".
std::string constatRegion(const RomChargee& rom, int taille);
// The same for the region of size `taille` (1, 2 or 3) at `debut`.
std::string constatRegion(const RomChargee& rom, int taille, std::int64_t debut);

// An "Attention : …" line on `err` for each region of `rom` that
// constatRegion finds wrong: commands that only read say so and go on.
void avertirRegions(const RomChargee& rom, std::ostream& err);

} // namespace kelvane::cli
