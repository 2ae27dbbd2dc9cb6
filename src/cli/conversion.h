// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Font files by their extension: which formats each command takes, and the
// calls into the formats library.
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "formats/fonte.h"

namespace kelvane::cli {

// Throws ErreurUsage when export cannot write this extension or the options
// do not fit it (--scale is for .png only).
void verifierExport(const std::string& ext, const Arguments& a);
// The same for import (--crop and --codes are for .bdf and .pcf only).
void verifierImport(const std::string& ext, const Arguments& a);
// A font file import reads (by its extension), not a ROM.
bool estFichierPolice(const std::string& ext);

// The format of export's target or import's font file: --format, else the
// text form for "-", else the file's extension.
std::string formatFichier(const Arguments& a, const std::string& chemin);
// The most bytes a font file of that format is read with: a BDF or PCF
// font's own limit, checked before anything is read.
std::size_t limiteLecture(const std::string& ext);

std::string ecrireFonte(const std::string& ext, const formats::Fonte& fonte, const Arguments& a);

struct FonteLue {
    formats::Fonte fonte;
    int horsPlage = 0;             // BDF/PCF glyphs the calculator has no code for, ignored
    int sansCode = 0;              // BDF glyphs with no number (ENCODING -1), ignored
    bool caseZeroDessinee = false; // a sheet with pixels in cell 0, which no glyph reads
    bool parCaracteres = false;    // a BDF/PCF font, which says what it draws, not what to change
    std::vector<int> rognes;       // codes whose glyph --crop cut
};
// Reads the whole file's bytes; a size the file contradicts is an error.
// Without --size a BDF/PCF/OpenType font goes to the smallest cell that
// holds it, as text files and sheets say their own.
// Throws formats::ErreurFormat (the caller names the file).
FonteLue lireFonte(const std::string& ext, std::string_view octets, const Arguments& a);

// "--crop : 2 glyphes rognés (pixels hors de la case perdus) : 1, 3\n", the
// glyphs --crop cut, or "" when it cut none.
std::string ligneRognes(const FonteLue& lue);

// "taille 2 (5 × 8)".
std::string nomTaille(int taille);

} // namespace kelvane::cli
