// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ROM file being edited: recognising it, loading its two font regions
// into the glyph store, and writing them back in place.
#include <cstdint>
#include <functional>
#include <string>

#include "core/geometrie.h"
#include "core/glyph_store.h"
#include "core/version_table.h"
#include "platform/bytefile.h"

namespace kelvane {

inline constexpr int kProgressionMax = 510;

// Base raised to the exponent by repeated multiplication; 1 when exp <= 0.
std::int32_t p(std::int32_t base, std::int32_t exp);

// Row byte <-> pixels: column c is bit 7 - c; `colonnes` columns are used.
std::uint8_t encoderLigne(const Police& police, int taille, int car, int ligne, int colonnes);
void decoderLigne(std::uint8_t octet, Police& police, int taille, int car, int ligne, int colonnes);

// Progress of a save: begin(510), step(1..510) x 4590, end(0).
struct Progression {
    std::function<void(int maximum)> debut;
    std::function<void(int valeur)> pas;
    std::function<void(int valeur)> fin;
};

// The version-table section a ROM path is looked up in.
std::string sectionRom(const std::string& chemin);

class RomFontFile {
public:
    // Opens the path (section = its last three characters), looks it up and,
    // when recognised, loads planes 2 and 3 of `police`. The file is closed
    // when this returns or throws. Unrecognised: `police` is untouched.
    // Commands that only read open it with Acces::Lecture, so a file the user
    // cannot write still loads; saving reopens it for writing anyway.
    bool ouvrirEtCharger(const ProfileFile& table, const std::string& chemin, Police& police,
                         Acces acces = Acces::LectureEcriture);

    // Loads from offsets the caller knows, without a table: `positions` are
    // remembered as they are and entree() is 0.
    void chargerAux(const std::string& chemin, const Positions& positions, Police& police,
                    Acces acces = Acces::LectureEcriture);

    // The same two loads for a reader that never writes (kelvane-font's
    // commands that only read): the file is opened for reading only and each
    // region comes in one read, not a read per byte. Defined in rom_lecture.cpp.
    bool ouvrirEtLire(const ProfileFile& table, const std::string& chemin, Police& police);
    void lireAux(const std::string& chemin, const Positions& positions, Police& police);

    // Writes both regions back into the remembered file: exactly 4,590
    // single-byte writes inside the two regions, then waits until they are on
    // the device before announcing the end. Never changes the length.
    void enregistrer(const Police& police, const Progression& progression);

    const std::string& chemin() const noexcept { return chemin_; }
    const Positions& positions() const noexcept { return pos_; }
    // The table entry that recognised the file (0: none, or offsets given).
    std::int32_t entree() const noexcept { return entree_; }

private:
    std::string chemin_;
    Positions pos_;
    std::int32_t entree_ = 0;
};

} // namespace kelvane
