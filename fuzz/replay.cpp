// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Without libFuzzer, a fuzz target is this program: it runs the target once
// on every file named, or found in the folders named (the seed corpus), and
// fails when none is found. A broken invariant aborts it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> fichiers(int argc, char** argv) {
    std::vector<fs::path> liste;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            liste.emplace_back(argv[i]);
            continue;
        }
        std::vector<fs::path> dossier;
        for (const auto& e : fs::directory_iterator(argv[i]))
            if (e.is_regular_file()) dossier.push_back(e.path());
        std::sort(dossier.begin(), dossier.end());
        liste.insert(liste.end(), dossier.begin(), dossier.end());
    }
    return liste;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<fs::path> liste = fichiers(argc, argv);
    for (const fs::path& p : liste) {
        std::ifstream f(p, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 1;
        }
        const std::vector<char> o{std::istreambuf_iterator<char>(f), {}};
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(o.data()), o.size());
    }
    std::printf("%zu inputs replayed\n", liste.size());
    return liste.empty() ? 1 : 0;
}
