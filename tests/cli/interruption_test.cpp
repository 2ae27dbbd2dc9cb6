// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An import killed while it runs leaves the ROM as it was or as the import
// makes it, never a mix of the two: kelvane-font is started for real and
// sent SIGTERM after delays spread over its run, again and again.
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "support_cli.h"

namespace kelvane::test {
namespace {

int attendre(pid_t pid) {
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {}
    return statut;
}

// The text font `texte` (kelvane-font's export) with glyphs 33 to 126 each
// drawn as the next one (126 as 33): most of the region changes, in runs,
// and the font keeps its blank space, digits and letters.
std::string decale(const std::string& texte) {
    std::istringstream in(texte);
    std::string ligne, entete;
    std::getline(in, entete);
    std::map<int, std::string> rangees;
    int code = 0;
    while (std::getline(in, ligne)) {
        if (ligne.rfind("glyph ", 0) == 0)
            code = std::stoi(ligne.substr(6));
        else if (!ligne.empty() && code != 0)
            rangees[code] += ligne + "\n";
    }
    std::string sortie = entete + "\n";
    for (int c = 33; c <= 126; ++c)
        sortie += "glyph " + std::to_string(c) + "\n" + rangees[c == 126 ? 33 : c + 1] + "\n";
    return sortie;
}

TEST(ImportInterrompu, LaisseLAncienneOuLaNouvellePolice) {
    const Atelier at;
    for (const int taille : {2, 3}) {
        SCOPED_TRACE("size " + std::to_string(taille));
        const std::string exportee = at.d / "exportee.txt", importee = at.d / "importee.txt";
        ecrireFichier(at.rom, at.octets);
        ASSERT_EQ(at.lancer({"export", at.rom, exportee, "--size", std::to_string(taille), "--force"}).statut, 0);
        const Octets texte = lireFichier(exportee);
        ecrireFichier(importee, decale(std::string(texte.begin(), texte.end())));

        // The ROM an import left to run makes, and how long it takes.
        const std::vector<std::string> import = {"import", at.rom, importee};
        const auto t0 = std::chrono::steady_clock::now();
        const Sortie entiere = at.lancer(import);
        const auto duree = std::chrono::steady_clock::now() - t0;
        ASSERT_EQ(entiere.statut, 0) << entiere.err;
        const Octets nouvelle = lireFichier(at.rom);
        ASSERT_NE(nouvelle, at.octets);

        // SIGTERM at every point of a run, from its start to past its end.
        std::mt19937 hasard{std::uint32_t(taille)};
        std::uniform_int_distribution<long> delai(
            0, long(std::chrono::duration_cast<std::chrono::microseconds>(duree).count()));
        int tuees = 0;
        for (int essai = 0; essai < 60; ++essai) {
            ecrireFichier(at.rom, at.octets);
            const pid_t pid =
                demarrerKelvaneFont(import, at.reglages, at.d.chemin(), "/dev/null", "/dev/null", "/dev/null");
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delai(hasard)));
            ::kill(pid, SIGTERM);
            const int statut = attendre(pid);
            if (WIFSIGNALED(statut)) {
                EXPECT_EQ(WTERMSIG(statut), SIGTERM);
                ++tuees;
            } else {
                EXPECT_EQ(WEXITSTATUS(statut), 0);
            }
            const Octets apres = lireFichier(at.rom);
            ASSERT_TRUE(apres == at.octets || apres == nouvelle)
                << "try " << essai << ": the ROM is neither the old one nor the new one";
        }
        // Kills that all came after the end would show nothing.
        EXPECT_GT(tuees, 0);
    }
    ecrireFichier(at.rom, at.octets);
}

} // namespace
} // namespace kelvane::test
