// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settings.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kelvane {

namespace {

// An environment value that names an absolute folder, or nothing.
const char* dossierAbsolu(const char* nom) {
    const char* v = std::getenv(nom);
    return (v && v[0] == '/') ? v : nullptr;
}

} // namespace

std::string settingsDirectory() {
    // XDG: a relative or empty $XDG_CONFIG_HOME is ignored.
    if (const char* xdg = dossierAbsolu("XDG_CONFIG_HOME")) return xdg;
    if (const char* home = dossierAbsolu("HOME")) return std::string(home) + "/.config";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return std::string(pw->pw_dir) + "/.config";
    return ".";
}

std::string versionTablePath() { return settingsDirectory() + "/kelvane.ini"; }

} // namespace kelvane
