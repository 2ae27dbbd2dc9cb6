// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// PedroM, the free calculator OS that Debian's tiemu package ships as raw OS
// images (.tib), wrapped by the tests into the flash files users have. Its
// files are read where they are installed, never copied into the project;
// a test that needs them is skipped, saying why, where they are absent.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::test::pedrom {

using Octets = std::vector<std::uint8_t>;

inline constexpr const char* kDossier = "/usr/share/tiemu/pedrom";
inline constexpr std::int64_t kEnTete = 78; // a flash file's header before the OS data

struct Image {
    std::string_view tib;       // file name in kDossier
    std::string_view extension; // of the flash file it makes: 89u, 9xu, v2u
    std::uint8_t calculatrice;  // the header's device byte: 0x98 TI-89 family, 0x88 the others
    std::uint8_t produit;       // the product ID the OS data carries
    std::int64_t bloc;          // data offset of the font block (6 x 8 | small | 8 x 10, each from code 0)

    // Offsets of glyph 1 of each font in the wrapped file.
    std::int64_t po2() const noexcept { return kEnTete + bloc + 8; }
    std::int64_t petite() const noexcept { return kEnTete + bloc + 0x800 + 6; }
    std::int64_t po3() const noexcept { return kEnTete + bloc + 0xE00 + 10; }
};

inline constexpr std::array<Image, 4> kImages = {{
    {"pedrom89.tib", "89u", 0x98, 0x03, 0x14BEC},
    {"pedrom89ti.tib", "89u", 0x98, 0x09, 0x14C44},
    {"pedrom9x.tib", "9xu", 0x88, 0x01, 0x14B60},
    {"pedromv2.tib", "v2u", 0x88, 0x08, 0x14B60},
}};

// How GoogleTest names an image in its reports.
inline void PrintTo(const Image& image, std::ostream* os) { *os << image.tib; }

// The image's bytes, or nothing when tiemu's data is not installed.
std::optional<Octets> lireTib(const Image& image);

// The image as a flash file: a 78-byte **TIFL** header (OS data type 0x23,
// the image's device byte, the data length little-endian at 0x4A), then the
// image unchanged.
Octets envelopper(const Image& image, const Octets& tib);

// Where "PedroM v" stands in the wrapped file: four bytes a table can use as
// the signature. -1 when absent.
std::int64_t positionSignature(const Octets& flash);

// A version table recognising the wrapped image, in section `section`
// (the image's extension unless given): signature "Pedr", po2, po3.
std::string table(const Image& image, const Octets& flash, std::string_view section = {});

// Why a test is skipped where the image is absent.
std::string raisonAbsence(const Image& image);

} // namespace kelvane::test::pedrom
