// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/utf16.h"

#include <cstdint>
#include <string_view>

#include "platform/utf8.h"

namespace kelvane {

namespace {

// Turns a file's raw bytes into UTF-8: the leading mark picks the byte order, then 16-bit units
// are decoded in turn, surrogate pairs joined, and each code point is encoded again.
constexpr char32_t kRemplacement = 0xFFFD;

bool haut(char32_t u) noexcept { return u >= 0xD800 && u <= 0xDBFF; }
bool bas(char32_t u) noexcept { return u >= 0xDC00 && u <= 0xDFFF; }

// The UTF-16 text after its mark, in UTF-8.
std::string depuisUtf16(std::string_view o, bool grandBoutiste) {
    const auto unite = [&](std::size_t i) -> char32_t {
        const auto a = std::uint8_t(o[i]), b = std::uint8_t(o[i + 1]);
        return grandBoutiste ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    std::string s;
    // Three bytes per whole unit is the most the loop can need, since a surrogate pair takes four
    // for its two units.
    s.reserve(o.size() / 2 * 3);
    std::size_t i = 0;
    for (; i + 1 < o.size(); i += 2) {
        const char32_t u = unite(i);
        if (haut(u) && i + 3 < o.size() && bas(unite(i + 2))) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step then skips
            // the low half.
            s += enUtf8(0x10000 + ((u - 0xD800) << 10) + (unite(i + 2) - 0xDC00));
            i += 2;
        } else {
            s += enUtf8(haut(u) || bas(u) ? kRemplacement : u);
        }
    }
    if (i < o.size()) s += enUtf8(kRemplacement);
    return s;
}

} // namespace

std::string texteSansMarque(std::string octets) {
    const std::string_view o(octets);
    if (o.substr(0, 2) == "\xFF\xFE") return depuisUtf16(o.substr(2), false);
    if (o.substr(0, 2) == "\xFE\xFF") return depuisUtf16(o.substr(2), true);
    if (o.substr(0, 3) == "\xEF\xBB\xBF") octets.erase(0, 3);
    return octets;
}

} // namespace kelvane
