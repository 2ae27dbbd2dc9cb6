// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one wrapper every event handler runs in: an exception that escapes a
// handler ends that event and is shown in the application's error box; it
// never unwinds through the toolkit's own frames.
#include <exception>
#include <utility>

namespace kelvane::forms {

// Shows the exception in the error box. Never throws.
void handleException(std::exception_ptr e) noexcept;

// Runs `handler`; true when it completed, false when it raised (and the
// error box was shown).
template <class Handler>
bool guard(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

} // namespace kelvane::forms
