// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

namespace kelvane {

// The folder that holds the version table: $XDG_CONFIG_HOME, else
// $HOME/.config (the counterpart of the Windows directory).
std::string settingsDirectory();

// settingsDirectory() + "/kelvane.ini".
std::string versionTablePath();

} // namespace kelvane
