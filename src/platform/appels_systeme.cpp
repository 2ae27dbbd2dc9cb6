// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/appels_systeme.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvane {

namespace {

const AppelsSysteme kReels{
    [](const char* chemin, int drapeaux) { return ::open(chemin, drapeaux); },
    ::close,
    ::fstat,
    ::lseek,
    ::read,
    ::write,
    ::pwrite,
    ::fsync,
    ::flock,
    ::mkostemp,
    ::fchmod,
    ::rename,
    [](const char* de, const char* vers) { return ::renameat2(AT_FDCWD, de, AT_FDCWD, vers, RENAME_NOREPLACE); },
    ::link,
    ::unlink,
};
const AppelsSysteme* gAppels = &kReels;

} // namespace

const AppelsSysteme& appelsReels() noexcept { return kReels; }

const AppelsSysteme& appelsEnCours() noexcept { return *gAppels; }

RemplacementAppels::RemplacementAppels(const AppelsSysteme& appels) noexcept : ancien_(gAppels) { gAppels = &appels; }

RemplacementAppels::~RemplacementAppels() { gAppels = ancien_; }

} // namespace kelvane
