// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The OS data a calculator receives: the data of a flash file's OS part, or
// a raw OS image (.tib) on its own. They begin with a field 0x80 0x0F and a
// 32-bit big-endian length L; the field holds the OS's own fields (the
// product ID among them), its code, and ends with the OS checksum at data
// offset L + 2. TI's 67-byte signature field follows. Reading never trusts
// a length: only bytes inside the data are read, whatever L says.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/flash_file.h"
#include "core/troncons.h"

namespace kelvane {

// Product IDs (field 0x80 0x11): which calculator the OS is for.
inline constexpr std::uint8_t kProduitTi92Plus = 0x01;
inline constexpr std::uint8_t kProduitTi89 = 0x03;
inline constexpr std::uint8_t kProduitVoyage200 = 0x08;
inline constexpr std::uint8_t kProduitTi89Titanium = 0x09;

// Where the checksum stands. Only a checksum read in whole from a field
// long enough to hold it, over an even number of bytes, is Juste, Fausse
// or Absente; the other states say why there is none to check.
enum class EtatSomme {
    Juste,
    Fausse,
    Absente, // zero, as PedroM stores it
    Coupee,  // the field runs past the end of the data
    Courte,  // L < 4: the checksum would lie over the length itself
    Impaire, // L is odd: the sum is over 16-bit words
};

struct DonneesSysteme {
    bool champ = false;                  // the data begin with 0x80 0x0F and its length
    std::uint32_t longueur = 0;          // L, as written
    std::int64_t octets = 0;             // length of the data read
    std::optional<std::uint8_t> produit; // the product ID, when its field is there
    EtatSomme somme = EtatSomme::Coupee; // meaningful only with `champ`
    std::uint32_t sommeLue = 0;          // stored at L + 2 (Juste, Fausse, Absente)
    std::uint32_t sommeCalculee = 0;     // over the first L + 2 bytes (same states)
    bool signature = false;              // 0x02 0x0D 0x40 and 64 bytes follow the field

    // Data offset of the checksum's four bytes.
    std::int64_t positionSomme() const noexcept { return std::int64_t{longueur} + 2; }
    bool sommeLisible() const noexcept {
        return champ && (somme == EtatSomme::Juste || somme == EtatSomme::Fausse || somme == EtatSomme::Absente);
    }
};

// The OS checksum: the wrapping 32-bit sum of the big-endian 16-bit words of
// `octets` (a last odd byte, which an OS never has, is not counted).
std::uint32_t sommeSysteme(std::span<const std::uint8_t> octets);

// "TI-89", "TI-89 Titanium", "TI-92 Plus", "Voyage 200", else "0x42".
std::string texteProduit(std::uint8_t produit);
// The flash header's calculator byte for a product's OS (0 when unknown):
// the TI-89 family shares one, the TI-92 Plus and the Voyage 200 the other.
std::uint8_t calculatriceDuProduit(std::uint8_t produit);
// The extension of the product's flash files, "89u", "9xu" or "v2u" ("" when
// unknown).
std::string_view extensionDuProduit(std::uint8_t produit);

// Where the OS data lie in a file of `taille` bytes whose headers are `f`:
// the data of its first OS part, or the whole file when it has no header.
// Nothing for a flash file without an OS part.
struct ZoneSysteme {
    std::int64_t debut = 0, longueur = 0;
    std::optional<std::size_t> partie; // the OS part, none for a raw image
};
std::optional<ZoneSysteme> zoneSysteme(const FichierFlash& f, std::int64_t taille);

// Reads the OS data `donnees`, or those at `zone` of an open file (whose
// reads may throw EInOutError). Linear in the length of the OS field, read
// in blocks; nothing outside the data is read.
DonneesSysteme lireDonneesSysteme(std::span<const std::uint8_t> donnees);
DonneesSysteme lireDonneesSysteme(ByteFile& fichier, const ZoneSysteme& zone);
// The same, as the data will read once `parDessus` (file offsets) is
// written over them: an import's new checksum, before anything is written.
DonneesSysteme lireDonneesSysteme(ByteFile& fichier, const ZoneSysteme& zone, std::span<const Troncon> parDessus);

// The checksum's four bytes as the data hold it, big-endian, at file offset
// zone.debut + d.positionSomme(); none when `d` has no readable checksum or
// it lies outside the zone.
std::optional<Troncon> tronconSomme(const ZoneSysteme& zone, const DonneesSysteme& d, std::uint32_t somme);

// Writes `somme` big-endian over the checksum of the OS data `d` read at
// `zone`: one write of four bytes inside the zone, then waits until they are
// on the device. Never changes the length; nothing when `d` has no readable
// checksum.
void ecrireSommeSysteme(ByteFile& fichier, const ZoneSysteme& zone, const DonneesSysteme& d, std::uint32_t somme);

// The OS part a raw image of `longueur` bytes for `produit` becomes in a flash
// file, as TI names it ("basecode"), dated `jour`/`mois`/`annee` (BCD).
PartieFlash partieSysteme(std::uint8_t produit, std::uint32_t longueur, std::uint8_t jour, std::uint8_t mois,
                          std::uint16_t annee);

} // namespace kelvane
