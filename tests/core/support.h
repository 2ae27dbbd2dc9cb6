// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small fixtures the core tests build for themselves: a scratch folder, files
// of chosen bytes, version tables and synthetic ROM images.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::test {

using Octets = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed (immutable
// flags included) when the object goes.
class DossierTemp {
public:
    DossierTemp();
    ~DossierTemp();
    DossierTemp(const DossierTemp&) = delete;
    DossierTemp& operator=(const DossierTemp&) = delete;

    const std::string& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

void ecrireFichier(const std::string& chemin, const std::string& texte);
void ecrireFichier(const std::string& chemin, const Octets& octets);
Octets lireFichier(const std::string& chemin);

// chattr +i / -i; false when the file system does not support it.
bool rendreImmuable(const std::string& chemin, bool oui);

// `texte` in UTF-16, little- or big-endian, byte-order mark first.
std::string enUtf16(std::u16string_view texte, bool grandBoutiste = false);

// `taille` bytes of a fixed pseudo-random pattern (never all equal).
Octets motif(std::size_t taille, std::uint32_t graine = 1);

} // namespace kelvane::test
