// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/signaux.h"

#include <initializer_list>
#include <pthread.h>

namespace kelvane {

// The constructor adds three signals to the calling thread's blocked set and saves the former
// mask, which the destructor puts back whole, so nested objects unwind correctly.
SignauxRetenus::SignauxRetenus() noexcept {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&retenus, s);
    pthread_sigmask(SIG_BLOCK, &retenus, &ancien_);
}

SignauxRetenus::~SignauxRetenus() { pthread_sigmask(SIG_SETMASK, &ancien_, nullptr); }

} // namespace kelvane
