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

// What a region of one size is at every offset, cheap enough to test
// everywhere before the rules themselves.
struct Forme {
    int taille;
    int octets;            // row bytes per glyph
    std::int64_t longueur; // of the region
    bool horsCase;         // whether bits 1 and 0 lie outside the cell
    int debordantsMax;     // bytes with the left column, or outside the cell, a font may hold
};
constexpr Forme forme(int taille) {
    const GeometrieFonte& g = geometrie(taille);
    return {taille, g.octetsGlyphe(), g.octetsRegion(), (g.masqueCase() & 0x03) == 0,
            kGlyphesDebordantsMax * g.octetsGlyphe()};
}

constexpr Forme kForme2 = forme(2);
constexpr Forme kForme3 = forme(3);

// Counts per 32-byte block, four words at once: bytes with the left column
// (bit 7) and bytes with bit 1 or 0.
constexpr std::int64_t kBloc = 32;
struct CompteBloc {
    int gauche = 0, bas = 0;
};
CompteBloc compter(const std::uint8_t* p) {
    constexpr std::uint64_t kBit7 = 0x8080808080808080ull, kBit0 = 0x0101010101010101ull;
    std::uint64_t w[4];
    std::memcpy(w, p, sizeof w);
    CompteBloc c;
    for (const std::uint64_t x : w) {
        c.gauche += std::popcount(x & kBit7);
        c.bas += std::popcount((x | (x >> 1)) & kBit0);
    }
    return c;
}

// The offsets where a region of `f` may start, as stretches [d, fin) of
// start offsets, found over the whole ROM at block speed. A region starting
// in block b covers blocks b + 1 to b + W whole (W = longueur / 32 - 1):
// when those hold more bytes with the left column, or (size 2) with bits 1
// or 0, than a font's few glyphs may, no offset of block b can start
// one. In code or data nearly every window fails at once; the few blocks
// left are examined offset by offset. Size 3 has no bit outside its cell.
class Fenetres {
public:
    explicit Fenetres(const Forme& f) : f_(f), w_(f.longueur / kBloc - 1), anneau_(std::size_t(w_)) {}

    // Block j's counts, in order; calls f(d, fin) for each stretch that ends.
    template <class F>
    void ajouter(std::int64_t j, CompteBloc c, std::int64_t n, F&& rapporter) {
        CompteBloc& vieux = anneau_[std::size_t(j % w_)];
        somme_.gauche += c.gauche - (j >= w_ ? vieux.gauche : 0);
        somme_.bas += c.bas - (j >= w_ ? vieux.bas : 0);
        vieux = c;
        const std::int64_t b = j - w_; // the block whose window is now complete
        if (b < 0) return;
        const bool possible = somme_.gauche <= f_.debordantsMax && (!f_.horsCase || somme_.bas <= f_.debordantsMax);
        const std::int64_t d = b * kBloc, fin = std::min((b + 1) * kBloc, n - f_.longueur + 1);
        if (!possible || d >= fin) {
            terminer(rapporter);
        } else if (fin_ == d) { // the stretch goes on
            fin_ = fin;
        } else {
            terminer(rapporter);
            debut_ = d;
            fin_ = fin;
        }
    }
    template <class F>
    void terminer(F&& rapporter) {
        if (fin_ > debut_) rapporter(debut_, fin_);
        debut_ = fin_ = -1;
    }

private:
    Forme f_;
    std::int64_t w_;
    std::vector<CompteBloc> anneau_;
    CompteBloc somme_;
    std::int64_t debut_ = -1, fin_ = -1;
};

// Running count of non-zero bytes over a window of the ROM: whether a glyph
// is empty is then one subtraction, wherever it lies in the window. The
// window slides along the stretch, so the memory stays the same however long
// a stretch is (a ROM of zeros is one stretch).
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

// The font rules at one offset: first what running counts tell at once (the
// space blank, each glyph every font draws not empty), which rejects nearly
// every offset of a clean stretch; then the rules themselves.
bool estPolice(std::span<const std::uint8_t> rom, std::int64_t debut, const Forme& f, const NonNuls& nz) {
    if (!nz.vide(glyphe(debut, f, kCodeEspace), f.octets)) return false;
    for (int code = '0'; code <= 'z'; ++code)
        if (dessineeParToutePolice(code) && nz.vide(glyphe(debut, f, code), f.octets)) return false;
    return !defautPolice(rom.subspan(std::size_t(debut), std::size_t(f.longueur)), f.taille);
}

// Best first: the better reading, then the lower offset, so the order never
// depends on anything else.
bool meilleur(const Candidat& a, const Candidat& b) {
    if (avant(a.lecture, b.lecture)) return true;
    if (avant(b.lecture, a.lecture)) return false;
    return a.debut < b.debut;
}

void examiner(std::span<const std::uint8_t> rom, std::int64_t debut, std::int64_t fin, const Forme& f, NonNuls& nz,
              std::vector<Candidat>& sortie) {
    for (std::int64_t fenetre = debut; fenetre < fin; fenetre += kFenetre) {
        const std::int64_t dernier = std::min(fenetre + kFenetre, fin);
        nz.compter(rom, fenetre, dernier - 1 + f.longueur);
        for (std::int64_t o = fenetre; o < dernier; ++o)
            if (estPolice(rom, o, f, nz))
                sortie.push_back({f.taille, o, lire(rom.subspan(std::size_t(o), std::size_t(f.longueur)), f.taille)});
    }
}

// Every region of either size in `o`, unsorted.
void chercher(std::span<const std::uint8_t> o, Trouvailles& t) {
    const std::int64_t n = std::int64_t(o.size());
    NonNuls nz;
    Fenetres f2(kForme2), f3(kForme3);
    const auto taille2 = [&](std::int64_t d, std::int64_t f) { examiner(o, d, f, kForme2, nz, t.taille2); };
    const auto taille3 = [&](std::int64_t d, std::int64_t f) { examiner(o, d, f, kForme3, nz, t.taille3); };
    for (std::int64_t j = 0; (j + 1) * kBloc <= n; ++j) {
        const CompteBloc c = compter(o.data() + j * kBloc);
        f2.ajouter(j, c, n, taille2);
        f3.ajouter(j, c, n, taille3);
    }
    f2.terminer(taille2);
    f3.terminer(taille3);
}

} // namespace

// One pass over the ROM counts, per 32-byte block, the bytes a font may hold
// only a few of; only where a region's worth of blocks has few enough are
// the offsets examined one by one, with running counts over a window. Every
// byte is visited a fixed number of times, and each offset costs a few
// subtractions before it is rejected.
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
