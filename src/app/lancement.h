// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The whole run of the editor, from its command line to the end of the event
// loop; main() only calls it, so the window tests can run it too.

namespace kelvane::app {

// Returns the exit status: 0, or 2 for a bad command line. The toolkit takes
// its own options (-platform, -style...) out of argc/argv.
int lancer(int& argc, char** argv);

} // namespace kelvane::app
