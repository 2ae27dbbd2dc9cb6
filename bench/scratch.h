// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Scratch data shared by the benchmarks: a temporary folder removed with the
// object, and ROM filler bytes that are the same on every run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

struct DossierBanc {
    std::string dossier;

    explicit DossierBanc(const std::string& prefixe) {
        std::string modele = (std::filesystem::temp_directory_path() / (prefixe + "-XXXXXX")).string();
        if (!::mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
        dossier = modele;
    }
    ~DossierBanc() {
        std::error_code ec;
        std::filesystem::remove_all(dossier, ec);
    }
    DossierBanc(const DossierBanc&) = delete;
    DossierBanc& operator=(const DossierBanc&) = delete;
};

// xorshift32 filler: no font, no accidental signature.
inline std::vector<char> remplissage(std::size_t taille) {
    std::vector<char> octets(taille);
    std::uint32_t x = 2463534242u;
    for (char& c : octets) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return octets;
}
