// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lookup of the ROM target beside a plain walk of every entry.
#include "rom_checks.h"

#include "core/version_table.h"
#include "platform/bytefile.h"
#include "platform/ioerror.h"

namespace kelvane::fuzz {

namespace {

constexpr std::string_view kSection = "89u";
constexpr std::int32_t kNombreMarche = 512; // longest table walked entry by entry

struct Issue {
    bool reconnu = false;
    int erreur = 0;
    Positions pos{0, 7, 8};
    bool operator==(const Issue& o) const {
        return reconnu == o.reconnu && erreur == o.erreur && pos.po1 == o.pos.po1 && pos.po2 == o.pos.po2
               && pos.po3 == o.pos.po3;
    }
};

// Every entry from 1 to nombre, in order, the last match winning.
bool chercherPasAPas(const ProfileFile& t, std::string_view s, ByteFile& rom, Positions& pos) {
    const ProfileSection sec = t.section(s);
    pos.po1 = 0;
    const std::int32_t nombre = sec.readInteger("nombre", 0);
    for (std::int32_t i = 1; i <= nombre; ++i) {
        const std::string n = std::to_string(i);
        const std::string sig = sec.readString("ver" + n, "");
        rom.seek(sec.readInteger("pos" + n, 0));
        const auto lus = rom.readBlock4();
        if (sig == std::string(lus.begin(), lus.end())) {
            pos.po1 = sec.readInteger("po1" + n, 0);
            pos.po2 = sec.readInteger("po2" + n, 0);
            pos.po3 = sec.readInteger("po3" + n, 0);
        }
    }
    return pos.po1 != 0;
}

template <class F>
Issue lancer(F chercher, const ProfileFile& t, const FichierMemoire& rom) {
    Issue r;
    ByteFile f;
    f.open(rom.chemin());
    try {
        r.reconnu = chercher(t, kSection, f, r.pos);
    } catch (const EInOutError& e) {
        r.erreur = e.code();
    }
    return r;
}

} // namespace

void verifierRecherche(const FichierMemoire& table, const FichierMemoire& rom) {
    const ProfileFile t(table.chemin());
    if (t.section(kSection).readInteger("nombre", 0) > kNombreMarche) return;
    const auto reelle = [](const ProfileFile& f, std::string_view s, ByteFile& r, Positions& p) {
        return chercherVersion(f, s, r, p);
    };
    KELVANE_EXIGER(lancer(reelle, t, rom) == lancer(chercherPasAPas, t, rom), "lookup");
}

} // namespace kelvane::fuzz
