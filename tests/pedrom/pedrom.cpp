// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pedrom.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace kelvane::test::pedrom {

namespace {

std::string chemin(const Image& image) { return std::string(kDossier) + "/" + std::string(image.tib); }

std::string hexa(std::int64_t v) {
    char t[32];
    std::snprintf(t, sizeof t, "0x%llX", static_cast<unsigned long long>(v));
    return t;
}

} // namespace

std::optional<Octets> lireTib(const Image& image) {
    std::ifstream f(chemin(image), std::ios::binary);
    if (!f) return std::nullopt;
    Octets o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (o.empty()) return std::nullopt;
    return o;
}

Octets envelopper(const Image& image, const Octets& tib) {
    Octets o(std::size_t(kEnTete) + tib.size(), 0);
    const std::string_view marque = "**TIFL**";
    std::copy(marque.begin(), marque.end(), o.begin());
    const std::string_view nom = "pedrom";
    o[0x10] = std::uint8_t(nom.size());
    std::copy(nom.begin(), nom.end(), o.begin() + 0x11);
    o[0x30] = image.calculatrice;
    o[0x31] = 0x23; // OS
    const auto longueur = std::uint32_t(tib.size());
    for (std::size_t i = 0; i < 4; ++i) o[0x4A + i] = std::uint8_t(longueur >> (8 * i));
    std::copy(tib.begin(), tib.end(), o.begin() + kEnTete);
    return o;
}

std::int64_t positionSignature(const Octets& flash) {
    const std::string_view cle = "PedroM v";
    const auto it = std::search(flash.begin(), flash.end(), cle.begin(), cle.end());
    return it == flash.end() ? -1 : std::int64_t(it - flash.begin());
}

std::string table(const Image& image, const Octets& flash, std::string_view section) {
    const std::string s(section.empty() ? image.extension : section);
    return "[" + s + "]\nnombre=1\nver1=Pedr\npos1=" + hexa(positionSignature(flash))
           + "\npo11=1\npo21=" + hexa(image.po2()) + "\npo31=" + hexa(image.po3()) + "\n";
}

std::string raisonAbsence(const Image& image) {
    return chemin(image) + " est absent : installez le paquet Debian tiemu (./scripts/deps.sh le fait)";
}

} // namespace kelvane::test::pedrom
