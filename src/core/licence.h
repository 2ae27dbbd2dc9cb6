// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What --version prints, the same for every program of ours.
#include <string>

namespace kelvane {

// In the GNU style, in French: "PROGRAMME VERSION", the copyright line, then
// the licence (GPLv3+) and the absence of warranty, each line ending in '\n'.
std::string texteOptionVersion(const std::string& programme);

} // namespace kelvane
