// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/petite_police.h"

#include "core/geometrie.h"

namespace kelvane {

namespace {

bool dessineeAttendue(int code) noexcept {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

} // namespace

bool ressemblePetitePolice(std::span<const std::uint8_t> region) noexcept {
    if (std::int64_t(region.size()) < kOctetsRegionPetite) return false;
    for (int code = 1; code <= kCaracteres; ++code) {
        const std::span<const std::uint8_t> fiche =
            region.subspan(std::size_t(code - 1) * kOctetsPetite, kOctetsPetite);
        const int largeur = fiche[0];
        if (largeur > kLargeurPetiteMax) return false;
        std::uint8_t pixels = 0;
        for (int ligne = 1; ligne <= kLignesPetite; ++ligne) pixels = std::uint8_t(pixels | fiche[std::size_t(ligne)]);
        if ((pixels & ~masquePetite(largeur)) != 0) return false;
        if (code == ' ' && pixels != 0) return false;
        if (dessineeAttendue(code) && (largeur == 0 || pixels == 0)) return false;
    }
    return true;
}

} // namespace kelvane
