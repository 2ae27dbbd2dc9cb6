// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The synthetic demo ROM and the version table that recognises it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::demo {

inline constexpr std::size_t kTailleRom = 256 * 1024;
inline constexpr std::string_view kSection = "89u";
inline constexpr std::string_view kSignature = "KLVD";
inline constexpr std::uint32_t kPositionSignature = 0x100;
inline constexpr std::uint32_t kRegionTaille2 = 0x2A010;  // 255 glyphs x 8 row bytes
inline constexpr std::uint32_t kRegionTaille3 = 0x2A810;  // 255 glyphs x 10 row bytes
inline constexpr int kGlyphes = 255;

inline constexpr int octetsParGlyphe(int taille) { return taille == 2 ? 8 : 10; }

// Row bytes of glyph `code` (1..255) in size 2 or 3, as stored in the ROM:
// the drawn glyph, a blank for the space, a small box for the rest.
// Only the first octetsParGlyphe(taille) entries are used.
std::array<std::uint8_t, 10> lignesGlyphe(int taille, int code);

// The whole ROM image: filler bytes, the signature and both font regions.
std::vector<std::uint8_t> romDemo();

// Text of kelvane.ini: ASCII, LF line ends, one entry in section [89u].
std::string tableDemo();

} // namespace kelvane::demo
