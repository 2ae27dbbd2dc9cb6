// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Text files saved as UTF-16 ("Unicode" in Windows editors) read as UTF-8.
#include <string>

namespace kelvane {

// The file's text in UTF-8 without its byte-order mark. A file that starts
// with the UTF-16 little-endian (FF FE) or big-endian (FE FF) mark is
// converted, a lone surrogate or a last odd byte becoming U+FFFD; any other
// file is kept byte for byte, less a UTF-8 mark (EF BB BF).
std::string texteSansMarque(std::string octets);

} // namespace kelvane
