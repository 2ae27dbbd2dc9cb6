// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pannes.h"

#include <cerrno>

namespace kelvane::test {

namespace {

PanneSysteme* gPanne = nullptr;

// Records the call; true (with errno set) when it must fail.
bool echec(Appel appel) {
    if (!gPanne->echoue(appel)) return false;
    errno = gPanne->erreur();
    return true;
}

const AppelsSysteme kAppelsEnPanne{
    [](const char* chemin, int drapeaux) { return echec(Appel::Ouvrir) ? -1 : appelsReels().ouvrir(chemin, drapeaux); },
    [](int fd) {
        // The descriptor goes even when close reports an error.
        const int r = appelsReels().fermer(fd);
        return echec(Appel::Fermer) ? -1 : r;
    },
    [](int fd, struct stat* st) { return echec(Appel::Etat) ? -1 : appelsReels().etat(fd, st); },
    [](int fd, off_t position, int depuis) {
        return echec(Appel::Deplacer) ? off_t(-1) : appelsReels().deplacer(fd, position, depuis);
    },
    [](int fd, void* tampon, std::size_t n) {
        if (echec(Appel::Lire)) return ssize_t(gPanne->erreur() == 0 ? 0 : -1);
        return appelsReels().lire(fd, tampon, n);
    },
    [](int fd, const void* tampon, std::size_t n) {
        if (echec(Appel::Ecrire)) return ssize_t(gPanne->erreur() == 0 ? 0 : -1);
        return appelsReels().ecrire(fd, tampon, n);
    },
    // A write at a given place is a write as far as failures go.
    [](int fd, const void* tampon, std::size_t n, off_t position) {
        if (echec(Appel::Ecrire)) return ssize_t(gPanne->erreur() == 0 ? 0 : -1);
        return appelsReels().ecrireA(fd, tampon, n, position);
    },
    [](int fd) { return echec(Appel::Synchroniser) ? -1 : appelsReels().synchroniser(fd); },
    [](int fd, int operation) { return echec(Appel::Verrouiller) ? -1 : appelsReels().verrouiller(fd, operation); },
};

} // namespace

PanneSysteme::PanneSysteme(Appel appel, int rang, int erreur)
    : appel_(appel), rang_(rang), erreur_(erreur), remplacement_(kAppelsEnPanne) {
    gPanne = this;
}

PanneSysteme::PanneSysteme() : remplacement_(kAppelsEnPanne) { gPanne = this; }

PanneSysteme::~PanneSysteme() { gPanne = nullptr; }

bool PanneSysteme::echoue(Appel appel) {
    journal_.push_back(appel);
    if (appel != appel_ || rang_ < 0) return false;
    ++vus_;
    const bool oui = rang_ == 0 || vus_ == rang_;
    survenue_ = survenue_ || oui;
    return oui;
}

} // namespace kelvane::test
