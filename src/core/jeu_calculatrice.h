// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The TI-89 / TI-92 Plus character set: the Unicode character the calculator
// draws at each code 1..255. Both models share it. It is one to one, so a
// font goes out by code point and comes back to the same codes.
//
// It is not Latin-1: 1-31 are symbols (arrows, padlock 14, check mark 15),
// 127 is a diamond, 128-159 Greek letters and mathematical signs, and 160,
// 168, 173, 177, 180, 184, 188-190 differ too. Code 154 (x with a bar
// above) has no single Unicode character and takes the private-use U+E09A.
namespace kelvane {

// The code point at `code`, 0 for a code outside 1..255.
char32_t pointDeCode(int code) noexcept;

// The code (1..255) that draws `point`, 0 when the calculator has none.
int codeDePoint(char32_t point) noexcept;

// What text and desktop fonts may write otherwise. The table stays one to
// one and every writer uses it; readers also take these forms.
// The code of `point` or of a character Unicode writes the same way: the
// Greek letter mu (U+03BC) for the micro sign (181). 0 when none.
int codeDeForme(char32_t point) noexcept;
// x and y followed by a combining macron: x̄ (154) and ȳ (155). 0 for any
// other letter.
inline constexpr char32_t kMacronCombinant = 0x0304;
int codeAvecMacron(char32_t lettre) noexcept;

} // namespace kelvane
