// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Root of the exceptions our handlers let escape: the top-level error box
// shows what() of any of them.
#include <stdexcept>
#include <string>

namespace kelvane {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kelvane
