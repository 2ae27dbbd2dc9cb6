// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recherche/localiser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <tuple>

#include "core/geometrie.h"

namespace kelvane::recherche {

namespace {

struct Forme {
    int taille;
    int octets;             // row bytes per glyph
    std::uint8_t interdits; // bits no row byte of the region has
    std::int64_t longueur;  // of the region
};
constexpr Forme forme(const GeometrieFonte& g) {
    return {g.taille, g.octetsGlyphe(), std::uint8_t(~g.masque()), g.octetsRegion()};
}
constexpr Forme kForme2 = forme(geometrie(2));
constexpr Forme kForme3 = forme(geometrie(3));

// The glyphs every font draws: digits, capital and small letters.
constexpr std::array<std::uint8_t, 62> kDessines = [] {
    std::array<std::uint8_t, 62> c{};
    std::size_t k = 0;
    for (int x = '0'; x <= '9'; ++x) c[k++] = std::uint8_t(x);
    for (int x = 'A'; x <= 'Z'; ++x) c[k++] = std::uint8_t(x);
    for (int x = 'a'; x <= 'z'; ++x) c[k++] = std::uint8_t(x);
    return c;
}();

// Calls f(debut, fin) for every maximal stretch of at least `min` bytes none
// of which has a bit of `interdits`, byte by byte.
template <class F>
void parcourirOctets(std::span<const std::uint8_t> o, std::int64_t base, std::uint8_t interdits, std::int64_t min,
                     F&& f) {
    const std::int64_t n = std::int64_t(o.size());
    std::int64_t debut = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        if ((o[std::size_t(i)] & interdits) == 0) continue;
        if (i - debut >= min) f(base + debut, base + i);
        debut = i + 1;
    }
    if (n - debut >= min) f(base + debut, base + n);
}

// The same over a whole ROM, fast: it tests 32-byte blocks, four words at
// once, and only counts the clean blocks in a row. A stretch of `min` bytes
// holds at least (min - 62) / 32 whole clean blocks, so only where a row of
// that many ends are its exact ends looked for, byte by byte, in the two
// blocks around it. In code or data nearly every block has a forbidden byte.
template <class F>
void parcourirEtendues(std::span<const std::uint8_t> o, std::uint8_t interdits, std::int64_t min, F&& f) {
    constexpr std::int64_t kBloc = 32;
    const std::uint64_t masque = std::uint64_t{interdits} * 0x0101010101010101ull;
    const std::int64_t n = std::int64_t(o.size());
    const std::int64_t seuil = (min - 2 * (kBloc - 1)) / kBloc;
    const auto interdit = [&](std::int64_t i) { return (o[std::size_t(i)] & interdits) != 0; };
    // The exact stretch around the clean blocks [d, fin), if long enough:
    // the blocks on either side hold a forbidden byte, or the ROM ends.
    const auto etendue = [&](std::int64_t d, std::int64_t fin) {
        while (d > 0 && !interdit(d - 1)) --d;
        while (fin < n && !interdit(fin)) ++fin;
        if (fin - d >= min) f(d, fin);
    };
    std::int64_t propres = 0, i = 0; // clean blocks in a row before i
    for (; i + kBloc <= n; i += kBloc) {
        std::uint64_t w[4];
        std::memcpy(w, o.data() + i, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & masque) == 0) {
            ++propres;
            continue;
        }
        if (propres >= seuil) etendue(i - propres * kBloc, i);
        propres = 0;
    }
    if (propres >= seuil) etendue(i - propres * kBloc, i); // the forward look covers the tail
}

// Running count of non-zero bytes over a window of a stretch: whether a glyph
// is empty is then one subtraction, wherever it lies in the window. The
// window slides along the stretch, so the memory stays the same however long
// a clean stretch is (a ROM of zeros is one stretch).
class NonNuls {
public:
    void compter(std::span<const std::uint8_t> rom, std::int64_t debut, std::int64_t fin) {
        debut_ = debut;
        somme_.assign(std::size_t(fin - debut) + 1, 0);
        for (std::int64_t i = debut; i < fin; ++i)
            somme_[std::size_t(i - debut + 1)] = somme_[std::size_t(i - debut)] + (rom[std::size_t(i)] != 0);
    }
    bool vide(std::int64_t de, int n) const noexcept {
        return somme_[std::size_t(de + n - debut_)] == somme_[std::size_t(de - debut_)];
    }

private:
    std::int64_t debut_ = 0;
    std::vector<std::uint32_t> somme_;
};

// Offsets examined per window: the window holds them and one region more.
constexpr std::int64_t kFenetre = std::int64_t{1} << 16;

std::int64_t glyphe(std::int64_t debut, const Forme& f, int code) noexcept {
    return debut + std::int64_t{f.octets} * (code - 1);
}

// The font rules at one offset, cheapest first: the space, then each drawn
// glyph, then (rarely reached) the comparison of their rows.
bool estPolice(std::span<const std::uint8_t> rom, std::int64_t debut, const Forme& f, const NonNuls& nz) {
    if (!nz.vide(glyphe(debut, f, ' '), f.octets)) return false;
    for (const std::uint8_t code : kDessines)
        if (nz.vide(glyphe(debut, f, code), f.octets)) return false;
    const std::uint8_t* premier = rom.data() + glyphe(debut, f, kDessines[0]);
    for (const std::uint8_t code : kDessines)
        if (std::memcmp(rom.data() + glyphe(debut, f, code), premier, std::size_t(f.octets)) != 0) return true;
    return false;
}

Candidat noter(std::span<const std::uint8_t> rom, std::int64_t debut, const Forme& f) {
    Candidat c;
    c.taille = f.taille;
    c.debut = debut;
    std::vector<std::array<std::uint8_t, 10>> glyphes;
    for (int code = 1; code <= 255; ++code) {
        std::array<std::uint8_t, 10> g{};
        std::memcpy(g.data(), rom.data() + glyphe(debut, f, code), std::size_t(f.octets));
        const bool vide = std::all_of(g.begin(), g.end(), [](std::uint8_t x) { return x == 0; });
        const bool haut = g[0] != 0, bas = g[std::size_t(f.octets - 1)] != 0;
        c.imprimables += (!vide && code >= 33 && code <= 126);
        c.premiereLigne += haut;
        c.pleineHauteur += (haut && bas);
        glyphes.push_back(g);
    }
    std::sort(glyphes.begin(), glyphes.end());
    c.distincts = int(std::unique(glyphes.begin(), glyphes.end()) - glyphes.begin());
    return c;
}

// Best first. A real font draws every printable character. When a font lies
// among zeros, the same bytes read a few rows early or late still pass the
// rules; read at the wrong phase, a glyph gets a row of its neighbour glued
// on, so more glyphs span the whole cell, while capitals and digits usually
// start on the cell's first row. Then more distinct glyphs, then the lower
// offset, so the order never depends on anything else.
bool meilleur(const Candidat& a, const Candidat& b) {
    return std::make_tuple(-a.imprimables, a.pleineHauteur, -a.premiereLigne, -a.distincts, a.debut)
           < std::make_tuple(-b.imprimables, b.pleineHauteur, -b.premiereLigne, -b.distincts, b.debut);
}

void examiner(std::span<const std::uint8_t> rom, std::int64_t debut, std::int64_t fin, const Forme& f, NonNuls& nz,
              std::vector<Candidat>& sortie) {
    for (std::int64_t fenetre = debut; fenetre + f.longueur <= fin; fenetre += kFenetre) {
        const std::int64_t dernier = std::min(fenetre + kFenetre, fin - f.longueur + 1);
        nz.compter(rom, fenetre, dernier - 1 + f.longueur);
        for (std::int64_t o = fenetre; o < dernier; ++o)
            if (estPolice(rom, o, f, nz)) sortie.push_back(noter(rom, o, f));
    }
}

// Every region of either size in `o`, unsorted.
void chercher(std::span<const std::uint8_t> o, Trouvailles& t) {
    NonNuls nz;
    parcourirEtendues(o, kForme3.interdits, kForme2.longueur, [&](std::int64_t d, std::int64_t f) {
        examiner(o, d, f, kForme3, nz, t.taille3);
        parcourirOctets(o.subspan(std::size_t(d), std::size_t(f - d)), d, kForme2.interdits & ~0x80, kForme2.longueur,
                        [&](std::int64_t d2, std::int64_t f2) { examiner(o, d2, f2, kForme2, nz, t.taille2); });
    });
}

} // namespace

// One pass over the ROM finds the stretches where no byte has bit 7 set,
// the only places either font can lie. Each stretch long enough is walked
// once more with its running counts: for size 3 as it is, for size 2 in its
// parts free of bits 1 and 0 too. Every byte is visited a fixed number of
// times, and each offset costs a few subtractions before it is rejected.
Trouvailles localiser(std::span<const std::uint8_t> rom) {
    const Zone tout{0, std::int64_t(rom.size())};
    return localiser(rom, std::span(&tout, 1));
}

Trouvailles localiser(std::span<const std::uint8_t> rom, std::span<const Zone> zones) {
    Trouvailles t;
    for (const Zone& z : zones) {
        const std::int64_t debut = std::clamp<std::int64_t>(z.debut, 0, std::int64_t(rom.size()));
        const std::int64_t fin = std::clamp<std::int64_t>(z.fin, debut, std::int64_t(rom.size()));
        Trouvailles ici;
        chercher(rom.subspan(std::size_t(debut), std::size_t(fin - debut)), ici);
        for (auto* liste : {&ici.taille2, &ici.taille3})
            for (Candidat& c : *liste) c.debut += debut;
        t.taille2.insert(t.taille2.end(), ici.taille2.begin(), ici.taille2.end());
        t.taille3.insert(t.taille3.end(), ici.taille3.begin(), ici.taille3.end());
    }
    std::sort(t.taille2.begin(), t.taille2.end(), meilleur);
    std::sort(t.taille3.begin(), t.taille3.end(), meilleur);
    return t;
}

std::optional<std::pair<Candidat, Candidat>> meilleurePaire(const Trouvailles& t) {
    for (const Candidat& a : t.taille2)
        for (const Candidat& b : t.taille3)
            if (a.fin() <= b.debut || b.fin() <= a.debut) return std::make_pair(a, b);
    return std::nullopt;
}

bool signatureEcrivable(const std::uint8_t* q) noexcept {
    const auto bord = [](std::uint8_t c) { return c == ' ' || c == '"' || c == '\''; };
    for (int k = 0; k < 4; ++k)
        if (q[k] < 0x20 || q[k] > 0x7E) return false;
    if (bord(q[0]) || bord(q[3])) return false;
    return !(q[0] == q[1] && q[1] == q[2] && q[2] == q[3]);
}

std::optional<std::int64_t> chercherSignature(std::span<const std::uint8_t> rom, const Candidat& a, const Candidat& b,
                                              Zone zone) {
    const std::int64_t debut = std::max<std::int64_t>(zone.debut, 0);
    const std::int64_t n = std::min(std::int64_t(rom.size()), zone.fin);
    const auto libre = [&](std::int64_t p) {
        if (p < debut || p + 4 > n) return false;
        for (const Candidat* c : {&a, &b})
            if (p + 4 > c->debut && p < c->fin()) return false;
        return true;
    };
    // Outward from both regions, one byte further each round; in a round,
    // the lowest offset first.
    for (std::int64_t d = 0; d <= kRayonSignature; ++d) {
        std::array<std::int64_t, 4> places = {a.debut - 4 - d, a.fin() + d, b.debut - 4 - d, b.fin() + d};
        std::sort(places.begin(), places.end());
        for (const std::int64_t p : places)
            if (libre(p) && signatureEcrivable(rom.data() + p)) return p;
    }
    return std::nullopt;
}

} // namespace kelvane::recherche
