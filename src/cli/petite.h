// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the small font (size 1) of a ROM lies. The editor's table gives only
// the two others; kelvane-font takes it from --petite, else from the table
// entry's key petiteN, else from the calculators' own layout (po2 + 0x7FE),
// which it uses only where the bytes there read as a small font.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/rom.h"

namespace kelvane::cli {

struct PlacePetite {
    enum class Source { Option, Table, Disposition };
    std::int64_t debut = 0; // glyph 1's record
    Source source = Source::Disposition;
    std::string cle; // the table's key, for Source::Table
};

// Nothing when neither the option nor the table says where it is and the
// layout's place holds no small font (or lies past the end of the file).
std::optional<PlacePetite> trouverPetite(const Arguments& a, const RomChargee& rom);

// Whether the small font's region at `p` lies within the file.
bool dansLeFichier(const RomChargee& rom, const PlacePetite& p);

// The same, or ErreurFichier saying what was tried.
PlacePetite exigerPetite(const Arguments& a, const RomChargee& rom);

// "" when the bytes at `p` read as a small font and no place a record away
// reads as one instead, else what was found there (constatRegion). Only a
// place the option or the table gives can fail: the layout's is used only
// when its bytes pass.
std::string constatPetite(const RomChargee& rom, const PlacePetite& p);

// exigerPetite, said on `out` ("Petite police : 0x2A80E (…)"), with an
// "Attention : …" line on `err` when the bytes there do not read as a small
// font.
PlacePetite petiteUtilisee(const Arguments& a, const RomChargee& rom, std::ostream& out, std::ostream& err);

// Font `taille` of the loaded ROM: sizes 2 and 3 at po2 and po3, size 1
// where petiteUtilisee finds it.
formats::Fonte policeDeRom(const Arguments& a, const RomChargee& rom, int taille, std::ostream& out, std::ostream& err);

// "0x2A80E (--petite)", "0x2A80E (clé petite1 de la table)" or "0x2A80E
// (po2 + 0x7FE, disposition des calculatrices)": what the commands say of
// the place they used.
std::string decrirePetite(const PlacePetite& p);

} // namespace kelvane::cli
