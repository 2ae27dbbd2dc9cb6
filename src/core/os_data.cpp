// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/os_data.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/inttext.h"

namespace kelvane {

namespace {

constexpr std::uint16_t kChampSysteme = 0x800F;
constexpr std::uint16_t kChampProduit = 0x8011;
constexpr std::uint16_t kFamilleCode = 0x807; // the OS code's field: no product ID after it
constexpr std::size_t kEnTeteChamp = 6;       // 0x80 0x0F and L
constexpr std::uint8_t kSignature[] = {0x02, 0x0D, 0x40};
constexpr std::size_t kOctetsSignature = 64;
constexpr std::int64_t kZoneChamps = 4096;          // where the product ID is looked for
constexpr std::size_t kBloc = std::size_t{1} << 16; // even: no word straddles two blocks

std::uint32_t grand(std::span<const std::uint8_t> o, std::size_t p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | o[p + i];
    return v;
}

// The product ID among the fields at the start of the OS field, [debut, fin).
// A field's ID ends in its length: 0 to 12 bytes as such, 13, 14 and 15 a
// length of 1, 2 or 4 bytes after the ID. A field that does not fit ends the
// walk; each moves on by at least its ID, so the walk ends.
std::optional<std::uint8_t> produit(std::span<const std::uint8_t> o, std::size_t debut, std::size_t fin) {
    for (std::size_t p = debut; p + 2 <= fin;) {
        const auto id = std::uint16_t(grand(o, p, 2));
        if (id >> 4 == kFamilleCode) break;
        const std::size_t code = id & 0xF;
        const std::size_t extra = code == 0xD ? 1 : code == 0xE ? 2 : code == 0xF ? 4 : 0;
        if (p + 2 + extra > fin) break;
        const std::uint64_t longueur = extra == 0 ? code : grand(o, p + 2, extra);
        const std::size_t contenu = p + 2 + extra;
        if (longueur > fin - contenu) break;
        if (id == kChampProduit) return o[contenu];
        p = contenu + std::size_t(longueur);
    }
    return std::nullopt;
}

} // namespace

std::uint32_t sommeSysteme(std::span<const std::uint8_t> octets) {
    std::uint32_t somme = 0;
    for (std::size_t i = 0; i + 1 < octets.size(); i += 2) somme += std::uint32_t(octets[i] << 8 | octets[i + 1]);
    return somme;
}

namespace {

// The reading over data of `n` bytes, whatever holds them: lire(p, octets)
// fills `octets` with the bytes at p, all inside the data. The sum goes
// block by block, so a file is never held whole in memory.
template <class Lire>
DonneesSysteme analyser(std::int64_t n, Lire&& lire) {
    DonneesSysteme d;
    d.octets = n;
    std::array<std::uint8_t, kEnTeteChamp> tete{};
    if (n < std::int64_t(kEnTeteChamp)) return d;
    lire(0, std::span(tete));
    if (grand(tete, 0, 2) != kChampSysteme) return d;
    d.champ = true;
    d.longueur = grand(tete, 2, 4);
    const std::int64_t fin = std::int64_t{d.longueur} + std::int64_t(kEnTeteChamp);

    // A real OS gives its product ID in its first fields, well inside this.
    std::vector<std::uint8_t> champs(std::size_t(std::min({fin, n, kZoneChamps})));
    lire(0, std::span(champs));
    d.produit = produit(champs, kEnTeteChamp, champs.size());

    if (d.longueur < 4)
        d.somme = EtatSomme::Courte;
    else if (fin > n)
        d.somme = EtatSomme::Coupee;
    else if (d.longueur % 2 != 0)
        d.somme = EtatSomme::Impaire;
    else {
        const std::int64_t position = d.positionSomme();
        std::vector<std::uint8_t> bloc(kBloc);
        for (std::int64_t p = 0; p < position; p += std::int64_t(kBloc)) {
            const auto k = std::size_t(std::min<std::int64_t>(std::int64_t(kBloc), position - p));
            lire(p, std::span(bloc).first(k));
            d.sommeCalculee += sommeSysteme(std::span(bloc).first(k));
        }
        std::array<std::uint8_t, 4> lue{};
        lire(position, std::span(lue));
        d.sommeLue = grand(lue, 0, 4);
        d.somme = d.sommeLue == 0                 ? EtatSomme::Absente
                  : d.sommeLue == d.sommeCalculee ? EtatSomme::Juste
                                                  : EtatSomme::Fausse;
    }
    if (fin <= n && n - fin >= std::int64_t(sizeof kSignature + kOctetsSignature)) {
        std::array<std::uint8_t, sizeof kSignature> s{};
        lire(fin, std::span(s));
        d.signature = std::equal(s.begin(), s.end(), std::begin(kSignature));
    }
    return d;
}

} // namespace

DonneesSysteme lireDonneesSysteme(std::span<const std::uint8_t> donnees) {
    return analyser(std::int64_t(donnees.size()), [&](std::int64_t p, std::span<std::uint8_t> dans) {
        std::memcpy(dans.data(), donnees.data() + p, dans.size());
    });
}

DonneesSysteme lireDonneesSysteme(ByteFile& fichier, const ZoneSysteme& zone) {
    return lireDonneesSysteme(fichier, zone, {});
}

DonneesSysteme lireDonneesSysteme(ByteFile& fichier, const ZoneSysteme& zone, std::span<const Troncon> parDessus) {
    return analyser(zone.longueur, [&](std::int64_t p, std::span<std::uint8_t> dans) {
        const std::int64_t debut = zone.debut + p, fin = debut + std::int64_t(dans.size());
        fichier.seek(debut);
        fichier.read(dans);
        for (const Troncon& t : parDessus) {
            const std::int64_t de = std::max(debut, t.position);
            const std::int64_t a = std::min(fin, t.position + std::int64_t(t.octets.size()));
            if (de < a)
                std::copy(t.octets.begin() + (de - t.position), t.octets.begin() + (a - t.position),
                          dans.begin() + (de - debut));
        }
    });
}

std::string texteProduit(std::uint8_t produit) {
    switch (produit) {
    case kProduitTi92Plus:
        return "TI-92 Plus";
    case kProduitTi89:
        return "TI-89";
    case kProduitVoyage200:
        return "Voyage 200";
    case kProduitTi89Titanium:
        return "TI-89 Titanium";
    default:
        return hex(produit, 2);
    }
}

std::uint8_t calculatriceDuProduit(std::uint8_t produit) {
    switch (produit) {
    case kProduitTi89:
    case kProduitTi89Titanium:
        return kCalculatriceTi89;
    case kProduitTi92Plus:
    case kProduitVoyage200:
        return kCalculatriceTi92Plus;
    default:
        return 0;
    }
}

std::string_view extensionDuProduit(std::uint8_t produit) {
    switch (produit) {
    case kProduitTi89:
    case kProduitTi89Titanium:
        return "89u";
    case kProduitTi92Plus:
        return "9xu";
    case kProduitVoyage200:
        return "v2u";
    default:
        return "";
    }
}

std::optional<ZoneSysteme> zoneSysteme(const FichierFlash& f, std::int64_t taille) {
    if (!f.flash) return ZoneSysteme{0, taille, std::nullopt};
    for (std::size_t i = 0; i < f.parties.size(); ++i)
        if (f.parties[i].systeme()) return ZoneSysteme{f.parties[i].debutDonnees(), f.parties[i].longueurDonnees, i};
    return std::nullopt;
}

std::optional<Troncon> tronconSomme(const ZoneSysteme& zone, const DonneesSysteme& d, std::uint32_t somme) {
    if (!d.sommeLisible() || d.positionSomme() + 4 > zone.longueur) return std::nullopt;
    Troncon t{zone.debut + d.positionSomme(), {}};
    for (int decalage = 24; decalage >= 0; decalage -= 8) t.octets.push_back(std::uint8_t(somme >> decalage));
    return t;
}

void ecrireSommeSysteme(ByteFile& fichier, const ZoneSysteme& zone, const DonneesSysteme& d, std::uint32_t somme) {
    if (const std::optional<Troncon> t = tronconSomme(zone, d, somme)) ecrireTroncons(fichier, std::span(&*t, 1));
}

PartieFlash partieSysteme(std::uint8_t produit, std::uint32_t longueur, std::uint8_t jour, std::uint8_t mois,
                          std::uint16_t annee) {
    PartieFlash p;
    p.jour = jour;
    p.mois = mois;
    p.annee = annee;
    p.nom = "basecode";
    p.longueurNom = std::uint8_t(p.nom.size());
    p.calculatrice = calculatriceDuProduit(produit);
    p.typeDonnees = kDonneesSysteme;
    p.longueurAnnoncee = longueur;
    return p;
}

} // namespace kelvane
