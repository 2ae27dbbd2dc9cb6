// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// RomFontFile's loads for kelvane-font: a region is one read of its 2,040 or
// 2,550 bytes. The editor's own load, a read per byte, is in
// rom_font_file.cpp and stays as it is.
#include <array>
#include <vector>

#include "core/geometrie.h"
#include "core/rom_font_file.h"
#include "platform/ioerror.h"

namespace kelvane {

namespace {

void lireRegion(ByteFile& rom, std::int32_t debut, int taille, Police& police) {
    const GeometrieFonte& g = geometrie(taille);
    const int octets = g.octetsGlyphe();
    const int colonnes = g.largeur;
    std::array<std::uint8_t, std::size_t(geometrie(3).octetsRegion())> region{};
    rom.seek(debut);
    rom.read(std::span(region).first(std::size_t(kCaracteres) * std::size_t(octets)));
    // Column c is bitColonne(c), as decoderLigne has it, without its power
    // loop per pixel: this load is most of a short command's own work.
    for (int car = 1; car <= kCaracteres; ++car)
        for (int ligne = 1; ligne <= octets; ++ligne) {
            const std::uint8_t octet = region[std::size_t((car - 1) * octets + ligne - 1)];
            for (int c = 1; c <= colonnes; ++c)
                police.ecrire(taille, car, ligne, c, (octet & bitColonne(c)) != 0 ? 1 : 0);
        }
}

} // namespace

bool RomFontFile::ouvrirEtLire(const ProfileFile& table, const std::string& chemin, Police& police, Acces acces) {
    chemin_ = chemin;
    ByteFile rom; // closes itself if anything below throws
    rom.open(chemin_, acces);
    if (!chercherVersion(table, sectionRom(chemin), rom, pos_, &entree_)) {
        rom.close();
        return false;
    }
    lireRegion(rom, pos_.po2, 2, police);
    lireRegion(rom, pos_.po3, 3, police);
    rom.close();
    return true;
}

void RomFontFile::lireAux(const std::string& chemin, const Positions& positions, Police& police, Acces acces) {
    chemin_ = chemin;
    pos_ = positions;
    entree_ = 0;
    ByteFile rom;
    rom.open(chemin_, acces);
    lireRegion(rom, pos_.po2, 2, police);
    lireRegion(rom, pos_.po3, 3, police);
    rom.close();
}

std::vector<std::uint8_t> RomFontFile::lireZone(std::int64_t debut, std::int64_t longueur) const {
    ByteFile rom;
    rom.open(chemin_, Acces::Lecture);
    if (debut < 0 || longueur < 0 || debut + longueur > rom.size()) throw EInOutError(iocode::ReadPastEnd);
    std::vector<std::uint8_t> zone(std::size_t(longueur), 0);
    rom.seek(debut);
    rom.read(zone);
    rom.close();
    return zone;
}

} // namespace kelvane
