// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ROM file being edited: recognising it, loading its two font regions
// into the glyph store, and writing them back in place.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/geometrie.h"
#include "core/glyph_store.h"
#include "core/os_data.h"
#include "core/version_table.h"
#include "platform/bytefile.h"
#include "platform/exceptions.h"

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

// The version-table section a ROM path is looked up in: its last three
// characters.
std::string sectionRom(const std::string& chemin);
// "base.ext" for the window's caption: the section, after what precedes the
// last four characters without its folders.
std::string nomAffiche(const std::string& chemin);

// Records of a font region as kelvane-font writes them: glyph `code`
// (1..255) is the `octetsFiche` bytes at debut + (code - 1) * octetsFiche.
struct FichesAEcrire {
    std::int64_t debut = 0;
    int octetsFiche = 0;                         // 8 or 10 rows; 6 for the small font (width, then rows)
    std::array<std::uint8_t, kLignes> masques{}; // byte i of every record: the bits taken from `fiches`
    std::vector<std::uint8_t> fiches;            // the new records of codes 1..255, one after another
};

// Why a save wrote nothing, each message naming the file.
// Not the file that was loaded: its length or its signature differ.
class ERomRemplacee : public ExceptionFichier {
public:
    ERomRemplacee(const std::string& chemin, const std::string& raison);
};
// Another program changed the font regions since the load or the last save.
class ERomModifiee : public ExceptionFichier {
public:
    explicit ERomModifiee(const std::string& chemin);
};
// A region lies where no font is (refusEcriture): the offsets are wrong.
class ERegionInterdite : public ExceptionFichier {
public:
    ERegionInterdite(const std::string& chemin, const std::string& refus);
};

// What a save does with regions another program changed since the load.
enum class SiModifiee { Refuser, Ecraser };

// An OS checksum an import kept matching: as it was, as it is now.
struct SommeGardee {
    std::uint32_t avant = 0, apres = 0;
};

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

    // The same two loads for kelvane-font: each region comes in one read, not
    // a read per byte. The file is opened for reading only, unless the
    // command will write it (import asks for both, so that a file it cannot
    // write is refused before anything is said). Defined in rom_lecture.cpp.
    bool ouvrirEtLire(const ProfileFile& table, const std::string& chemin, Police& police,
                      Acces acces = Acces::Lecture);
    void lireAux(const std::string& chemin, const Positions& positions, Police& police, Acces acces = Acces::Lecture);

    // Writes both regions back into the file the editor loaded: exactly 4,590
    // single-byte writes inside the two regions, each row byte keeping every
    // bit outside the glyph's columns as the file holds it now (remplacerBits),
    // then waits until they are on the device before announcing the end.
    // Never changes the length. Under the write lock, before the first
    // write and before the progress begins, it checks that the file is still
    // the one loaded (length and signature: ERomRemplacee), that the regions
    // may be written (ERegionInterdite), and that no other program changed
    // them since the load or the last save (ERomModifiee, unless Ecraser).
    void enregistrer(const Police& police, const Progression& progression, SiModifiee si = SiModifiee::Refuser);

    // Writes into the remembered file the glyphs `codes` of plane `taille`
    // (2 or 3) and nothing else: in each of their row bytes only the
    // glyph's own column bits change (remplacerBits). The other size's
    // region and every other bit of the file keep their values. Takes the
    // write lock, refuses regions where no font is (ERegionInterdite), and
    // waits until the bytes are on the device. Never changes the length.
    void enregistrerGlyphes(const Police& police, int taille, const std::vector<int>& codes);

    // The same rule for any region, written as kelvane-font's import writes:
    // the records `codes` of `fiches`, only their bits `fiches.masques`
    // replaced; nothing else, under the write lock. The region is read in one go and its new bytes
    // worked out in memory, then each changed stretch goes in one write (at
    // most kTronconsParRegion), TERM, HUP and INT held from the first to the
    // last (ecrireTroncons), so a killed import leaves the old records or the
    // new ones. With `zoneSomme`, OS data whose checksum matches are kept
    // matching: the new checksum is written with the records, and returned.
    // A region past the end of the file is EInOutError, nothing written.
    std::optional<SommeGardee> enregistrerFiches(const FichesAEcrire& fiches, const std::vector<int>& codes,
                                                 const std::optional<ZoneSysteme>& zoneSomme = std::nullopt);

    // `longueur` bytes of the remembered file from `debut`, in one read, the
    // file opened for reading only. A zone past the end: EInOutError.
    std::vector<std::uint8_t> lireZone(std::int64_t debut, std::int64_t longueur) const;

    // Why the loaded regions may not be written into this file (its flash
    // headers, refusEcriture), "" when they may. Set by the editor's loads.
    const std::string& refusEcriture() const noexcept { return refus_; }

    const std::string& chemin() const noexcept { return chemin_; }
    const Positions& positions() const noexcept { return pos_; }
    // The table entry that recognised the file (0: none, or offsets given).
    std::int32_t entree() const noexcept { return entree_; }

private:
    // What the file held at the load, then as this object wrote it: a save
    // compares the file with it to see another program's changes.
    struct Releve {
        std::int64_t longueur = -1;
        std::int64_t positionSignature = -1; // none when the offsets were given
        std::array<std::uint8_t, 4> signature{};
        std::array<std::vector<std::uint8_t>, 2> regions; // size 2, size 3
        void noter(const Positions& pos, std::int64_t position, std::uint8_t octet);
    };

    void charger(ByteFile& rom, Police& police);
    void verifierIdentite(ByteFile& rom) const;
    void ecrireRegion(ByteFile& rom, int taille, const Police& police, const Progression& progression);

    std::string chemin_;
    Positions pos_;
    std::int32_t entree_ = 0;
    Releve releve_;
    std::string refus_;
};

} // namespace kelvane
