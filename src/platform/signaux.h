// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Holds back the signals that ask a program to end (TERM, HUP, INT) while a
// file is being written, so that a kill or a Ctrl-C lands before the first
// byte or after the last, never between. A signal sent meanwhile waits and
// is delivered when the object goes: the process then ends, or runs its
// handler, as the signal asks. KILL cannot be held; nothing can stop it.
#include <signal.h>

namespace kelvane {

class SignauxRetenus {
public:
    SignauxRetenus() noexcept;
    ~SignauxRetenus(); // restores the mask as it was, delivering what waited
    SignauxRetenus(const SignauxRetenus&) = delete;
    SignauxRetenus& operator=(const SignauxRetenus&) = delete;

private:
    sigset_t ancien_{};
};

} // namespace kelvane
