// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane-font's import write: the region read in one go, its new bytes
// worked out in memory, then a few writes with the signals that end a program
// held, so that a killed import leaves the old font or the new one. The
// editor's own save, a write per byte, is in rom_font_file.cpp.
#include <algorithm>
#include <vector>

#include "core/geometrie.h"
#include "core/rom_font_file.h"
#include "core/troncons.h"
#include "platform/ioerror.h"

namespace kelvane {

namespace {

// The region as it will be: the records `codes` of `f`, in each only the
// bits of its mask taken from `f`.
std::vector<std::uint8_t> regionApres(const FichesAEcrire& f, const std::vector<int>& codes,
                                      std::vector<std::uint8_t> region) {
    const auto octets = std::size_t(f.octetsFiche);
    for (const int code : codes) {
        if (code < 1 || code > kCaracteres) continue;
        const std::size_t premier = std::size_t(code - 1) * octets;
        for (std::size_t i = 0; i < octets; ++i) {
            std::uint8_t& o = region[premier + i];
            o = remplacerBits(o, f.fiches[premier + i], f.masques[i]);
        }
    }
    return region;
}

} // namespace

std::optional<SommeGardee> RomFontFile::enregistrerFiches(const FichesAEcrire& f, const std::vector<int>& codes,
                                                          const std::optional<ZoneSysteme>& zoneSomme) {
    const auto octets = std::size_t(f.octetsFiche);
    if (octets < 1 || octets > kLignes || f.fiches.size() < kCaracteres * octets) return std::nullopt;
    const auto longueur = std::int64_t(kCaracteres * octets);
    ByteFile rom;
    rom.open(chemin_);
    rom.verrouillerEcriture();
    if (f.debut < 0 || f.debut + longueur > rom.size()) throw EInOutError(iocode::ReadPastEnd);

    std::vector<std::uint8_t> avant(std::size_t(longueur), 0);
    rom.seek(f.debut);
    rom.read(avant);
    std::vector<Troncon> troncons = tronconsChanges(f.debut, avant, regionApres(f, codes, avant));
    if (troncons.empty()) return std::nullopt;

    // A checksum that matches the OS as it is now is made to match the OS as
    // it will be; a wrong one stays as it is.
    std::optional<SommeGardee> somme;
    if (zoneSomme && lireDonneesSysteme(rom, *zoneSomme).somme == EtatSomme::Juste) {
        const DonneesSysteme apres = lireDonneesSysteme(rom, *zoneSomme, troncons);
        if (apres.sommeCalculee != apres.sommeLue)
            if (std::optional<Troncon> t = tronconSomme(*zoneSomme, apres, apres.sommeCalculee)) {
                troncons.push_back(std::move(*t));
                somme = SommeGardee{apres.sommeLue, apres.sommeCalculee};
            }
    }
    ecrireTroncons(rom, troncons);
    rom.close();
    return somme;
}

} // namespace kelvane
