// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Names compared without regard to case: table sections and keys, file
// extensions, charset names, headers. Only the ASCII letters A-Z have a
// case here; every other byte (digits, marks, UTF-8) matches only itself.
#include <string>
#include <string_view>

namespace kelvane {

// A byte a terminal shows as one character: space to '~', no control
// character, no DEL, nothing above ASCII.
constexpr bool imprimableAscii(char c) noexcept { return c >= 0x20 && c < 0x7F; }

constexpr char minusculeAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr bool egauxSansCasse(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minusculeAscii(a[i]) != minusculeAscii(b[i])) return false;
    return true;
}

constexpr bool commenceSansCasse(std::string_view texte, std::string_view debut) noexcept {
    return texte.size() >= debut.size() && egauxSansCasse(texte.substr(0, debut.size()), debut);
}

inline std::string enMinusculesAscii(std::string_view texte) {
    std::string r(texte);
    for (char& c : r) c = minusculeAscii(c);
    return r;
}

} // namespace kelvane
