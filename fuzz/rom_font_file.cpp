// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Lookup, load and save on a fuzzed version table and a fuzzed ROM, with, on
// demand, a system call that fails. Whatever happens: loading never changes
// the file; a save never changes its length nor any byte outside the two
// regions, and when it succeeds the regions hold the glyphs of the store in
// their column bits and their other bits as before; a save refuses, writing
// nothing, only a file cut since the load or regions where no font lies; the
// lookup answers as a plain walk of every entry; kelvane-font's read-only
// load answers as the editor's load; the only other failure is the French
// I/O error.
//
// Input: table length (2 bytes, little-endian), the table, ROM length
// (2 bytes), pixels to flip before saving, failing call (0: none, 1..7),
// its rank, its error, bytes cut off the file before saving (2 bytes), then
// the first bytes of the ROM; the rest of the ROM is a fixed filler.
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "pannes.h"
#include "rom_checks.h"

namespace {

using namespace kelvane;
using kelvane::fuzz::Cas;
using kelvane::fuzz::Lecteur;

std::string rom(std::string_view debut, std::size_t longueur) {
    std::string o(debut);
    std::uint32_t x = 2463534242u;
    while (o.size() < longueur) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        o += char(x >> 11);
    }
    return o;
}

Cas lireCas(std::string_view entree) {
    Lecteur l(entree);
    Cas c;
    c.table = l.bloc(l.mot());
    const std::size_t longueur = l.mot();
    c.retouches = l.octet();
    const std::uint8_t appel = l.octet();
    c.panne = appel >= 1 && appel <= 7 ? static_cast<int>(appel) : 0;
    c.rang = l.octet() + 1;
    static constexpr int kErreurs[] = {EIO, ENOSPC, EINTR, 0, EACCES, EINVAL};
    c.erreur = kErreurs[l.octet() % std::size(kErreurs)];
    c.coupe = l.mot();
    c.rom = rom(l.reste(), longueur);
    c.graine = std::uint32_t(entree.size() * 2654435761u);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static kelvane::fuzz::FichierMemoire table("kelvane.ini");
    static kelvane::fuzz::FichierMemoire fichier("rom.89u");
    const Cas c = lireCas(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    table.remplacer(c.table);
    fichier.remplacer(c.rom);
    kelvane::fuzz::verifierRecherche(table, fichier);
    kelvane::fuzz::verifierLectureSeule(table, fichier);
    kelvane::fuzz::verifierChargementEtSauvegarde(c, table, fichier);
    return 0;
}
