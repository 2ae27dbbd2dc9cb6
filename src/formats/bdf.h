// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// BDF 2.1 form of a font, for bitmap-font editors and X11's font tools: one
// font of one size, all 255 glyphs encoded by their codes, each glyph the
// whole cell. Read back through lecture_freetype.h.
#include <string>

#include "formats/fonte.h"

namespace kelvane::formats {

std::string ecrireBdf(const Fonte& fonte);

} // namespace kelvane::formats
