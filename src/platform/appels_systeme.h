// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The system calls ByteFile makes, gathered in one table so that a test can
// make one of them fail: a failing disk cannot be had on demand. The program
// never replaces the table; a call through it costs what a plain call costs
// beside the system call itself.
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
    int (*verrouiller)(int fd, int operation); // flock
};

// The system's own calls.
const AppelsSysteme& appelsReels() noexcept;

// Puts `appels` in place of the table in use until the object goes
// (tests only; ByteFile is used from one thread).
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
