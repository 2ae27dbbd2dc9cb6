// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// PNG files to and from plain pixel buffers, through libspng: no toolkit,
// no message of the library on standard error, errors as ErreurFormat.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fonte.h"

namespace kelvane::formats {

// 8-bit pixels, rows top to bottom, no padding: a grey pixel is one byte, an
// RGB pixel three (red, green, blue).
struct Pixels {
    enum class Canaux { Gris = 1, Rvb = 3 };

    std::uint32_t largeur = 0, hauteur = 0;
    Canaux canaux = Canaux::Rvb;
    std::vector<std::uint8_t> octets; // largeur × hauteur × canaux

    Pixels() = default;
    // White, of that size.
    Pixels(std::uint32_t l, std::uint32_t h, Canaux c);
    std::size_t parPixel() const noexcept { return std::size_t(canaux); }
};

// The PNG file's bytes. A buffer whose size does not match its dimensions,
// or an empty image, throws ErreurFormat.
std::string encoderPng(const Pixels& image);

// The width and height a PNG file announces, from its header alone.
// "ce n'est pas une image PNG" or "image PNG illisible (en-tête abîmé)".
struct TaillePng {
    std::uint32_t largeur, hauteur;
};
TaillePng taillePng(std::string_view octets);

// The whole image in RGB, any colour type and depth, transparency
// composited over white. Call it once taillePng has approved the size:
// a file whose data is damaged or short throws "image PNG illisible ou
// tronquée".
Pixels decoderPngSurBlanc(std::string_view octets);

} // namespace kelvane::formats
