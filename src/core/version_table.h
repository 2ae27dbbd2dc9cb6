// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Recognising a ROM version from the version table (kelvane.ini).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/projet.h"
#include "platform/profile.h"

namespace kelvane {

class ByteFile;

// What the user is told when no table entry recognises their ROM: the editor
// and kelvane-font say exactly the same.
std::string messageRomInconnue();

struct Positions {
    std::int32_t po1 = 0; // recognition value: recognised iff not 0
    std::int32_t po2 = 0; // offset of the size-2 font region
    std::int32_t po3 = 0; // offset of the size-3 font region
};

// Looks the open ROM up in `section`: po1 is reset, po2/po3 are not; every
// entry is examined and the last match wins. Returns true when recognised
// (po1 != 0). Throws EInOutError as soon as a signature read fails.
// `entree`, when given, receives the number of the entry whose values were
// taken (the last match), 0 when none matched; `signature` the offset its
// signature was read at, -1 when none matched.
bool chercherVersion(const ProfileFile& table, std::string_view section, ByteFile& rom, Positions& pos,
                     std::int32_t* entree = nullptr, std::int64_t* signature = nullptr);

} // namespace kelvane
