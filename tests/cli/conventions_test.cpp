// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane-font among other command-line tools: diff's exit status as
// diff(1)'s, so scripts and git can use it.
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "demo_rom.h"
#include "support_cli.h"

namespace kelvane::test {
namespace {

// 0 the same fonts, 1 they differ, 2 for any trouble, whatever it is: a
// script never takes a failure for "they differ".
TEST(Conventions, StatutsDeDiff) {
    const Atelier a;
    Octets autre = a.octets;
    autre[demo::kRegionTaille2 + 8 * 64 + 2] ^= 0x40; // glyph 65
    ecrireFichier(a.d / "autre.89u", autre);
    ecrireFichier(a.d / "inconnue.9xu", a.octets);
    ecrireFichier(a.d / "deja.png", std::string("à moi"));
    const struct {
        const char* nom;
        std::vector<std::string> args;
        int statut;
        Flux flux = {};
    } cas[] = {
        {"les mêmes", {"diff", "demo.89u", "demo.89u"}, 0},
        {"différentes", {"diff", "demo.89u", "autre.89u"}, 1},
        {"différentes, planches écrites", {"diff", "demo.89u", "autre.89u", "--output", "d.png"}, 1},
        {"ROM absente", {"diff", "demo.89u", "absente.89u"}, 2},
        {"ROM inconnue", {"diff", "demo.89u", "inconnue.9xu"}, 2},
        {"planche déjà là", {"diff", "demo.89u", "autre.89u", "--output", "deja.png"}, 2},
        {"dossier absent", {"diff", "demo.89u", "autre.89u", "--output", "x/d.png"}, 2},
        {"un seul fichier", {"diff", "demo.89u"}, 2},
        {"option inconnue", {"diff", "demo.89u", "autre.89u", "--taille", "2"}, 2},
        {"--force sans --output", {"diff", "demo.89u", "autre.89u", "--force"}, 2},
        {"sortie pleine", {"diff", "demo.89u", "demo.89u"}, 2, {"/dev/null", "/dev/full"}},
        // The other commands keep 1 for a failure.
        {"info, sortie pleine", {"info", "demo.89u"}, 1, {"/dev/null", "/dev/full"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = a.lancer(c.args, c.flux);
        EXPECT_EQ(s.statut, c.statut) << s.err;
        if (c.statut == 2 || c.flux.sortie == "/dev/full")
            EXPECT_EQ(s.err.rfind("kelvane-font : ", 0), 0u) << s.err;
        else
            EXPECT_EQ(s.err, "");
    }
    struct stat st {};
    EXPECT_EQ(::stat((a.d / "d.png").c_str(), &st), 0); // written, though the status is 1
    const std::string moi = "à moi";
    EXPECT_EQ(lireFichier(a.d / "deja.png"), Octets(moi.begin(), moi.end()));
    EXPECT_EQ(lireFichier(a.rom), a.octets);
}

} // namespace
} // namespace kelvane::test
