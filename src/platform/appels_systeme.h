// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The system calls that read and write users' files (ByteFile, the
// whole-file reader, kelvane-font's atomic writer), gathered in one table so
// that a test can make one of them fail: a failing disk cannot be had on
// demand. The program never replaces the table; a call through it costs what
// a plain call costs beside the system call itself.
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace kelvane {

struct AppelsSysteme {
    int (*ouvrir)(const char* chemin, int drapeaux);
    int (*fermer)(int fd);
    int (*etat)(int fd, struct stat* st);
    off_t (*deplacer)(int fd, off_t position, int depuis);
    ssize_t (*lire)(int fd, void* tampon, std::size_t n);
    ssize_t (*ecrire)(int fd, const void* tampon, std::size_t n);
    ssize_t (*ecrireA)(int fd, const void* tampon, std::size_t n, off_t position); // pwrite
    int (*synchroniser)(int fd);
    int (*verrouiller)(int fd, int operation);          // flock
    int (*creerTemporaire)(char* modele, int drapeaux); // mkostemp
    int (*changerMode)(int fd, mode_t mode);            // fchmod
    int (*renommer)(const char* de, const char* vers);  // rename
    // renameat2(RENAME_NOREPLACE): EEXIST when `vers` exists, EINVAL or
    // ENOSYS where the file system or the kernel cannot rename so.
    int (*renommerSansRemplacer)(const char* de, const char* vers);
    int (*lier)(const char* de, const char* vers); // link
    int (*supprimer)(const char* chemin);          // unlink
};

// The system's own calls.
const AppelsSysteme& appelsReels() noexcept;

// The table in use: appelsReels() unless a test put another in its place.
const AppelsSysteme& appelsEnCours() noexcept;

// Puts `appels` in place of the table in use until the object goes
// (tests only; the callers use it from one thread).
class RemplacementAppels {
public:
    explicit RemplacementAppels(const AppelsSysteme& appels) noexcept;
    ~RemplacementAppels();
    RemplacementAppels(const RemplacementAppels&) = delete;
    RemplacementAppels& operator=(const RemplacementAppels&) = delete;

private:
    const AppelsSysteme* ancien_;
};

} // namespace kelvane
