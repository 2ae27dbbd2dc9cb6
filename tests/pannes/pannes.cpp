// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pannes.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kelvane::test {

namespace {

PanneSysteme* gPanne = nullptr;

// Records the call; true (with errno set) when it must fail.
bool echec(Appel appel) {
    if (!gPanne->echoue(appel)) return false;
    errno = gPanne->erreur();
    return true;
}

// What a failing read or write returns: -1, nothing moved (0), or the one
// byte the real call moved.
template <typename Reel>
ssize_t transfertEnPanne(std::size_t n, Reel reel) {
    if (gPanne->erreur() == kUnOctet) return reel(std::min<std::size_t>(n, 1));
    return gPanne->erreur() == 0 ? 0 : -1;
}

// A call with no bytes to move: the real one unless it must fail.
template <typename Reel>
int ouEchec(Appel appel, Reel reel) {
    return echec(appel) ? -1 : reel();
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
        const auto reel = [&](std::size_t m) { return appelsReels().lire(fd, tampon, m); };
        return echec(Appel::Lire) ? transfertEnPanne(n, reel) : reel(n);
    },
    [](int fd, const void* tampon, std::size_t n) {
        const auto reel = [&](std::size_t m) { return appelsReels().ecrire(fd, tampon, m); };
        return echec(Appel::Ecrire) ? transfertEnPanne(n, reel) : reel(n);
    },
    // A write at a given place is a write as far as failures go.
    [](int fd, const void* tampon, std::size_t n, off_t position) {
        const auto reel = [&](std::size_t m) { return appelsReels().ecrireA(fd, tampon, m, position); };
        return echec(Appel::Ecrire) ? transfertEnPanne(n, reel) : reel(n);
    },
    [](int fd) { return ouEchec(Appel::Synchroniser, [&] { return appelsReels().synchroniser(fd); }); },
    [](int fd, int operation) {
        return ouEchec(Appel::Verrouiller, [&] { return appelsReels().verrouiller(fd, operation); });
    },
    [](char* modele, int drapeaux) {
        return ouEchec(Appel::CreerTemporaire, [&] { return appelsReels().creerTemporaire(modele, drapeaux); });
    },
    [](int fd, mode_t mode) {
        return ouEchec(Appel::ChangerMode, [&] { return appelsReels().changerMode(fd, mode); });
    },
    [](const char* de, const char* vers) {
        return ouEchec(Appel::Renommer, [&] { return appelsReels().renommer(de, vers); });
    },
    [](const char* de, const char* vers) {
        return ouEchec(Appel::RenommerSansRemplacer, [&] { return appelsReels().renommerSansRemplacer(de, vers); });
    },
    [](const char* de, const char* vers) { return ouEchec(Appel::Lier, [&] { return appelsReels().lier(de, vers); }); },
    [](const char* chemin) { return ouEchec(Appel::Supprimer, [&] { return appelsReels().supprimer(chemin); }); },
};

} // namespace

PanneSysteme::PanneSysteme(Appel appel, int rang, int erreur, std::function<void()> pendant)
    : PanneSysteme({{appel, rang, erreur}}, std::move(pendant)) {}

PanneSysteme::PanneSysteme(std::vector<Panne> pannes, std::function<void()> pendant)
    : pendant_(std::move(pendant)), remplacement_(kAppelsEnPanne) {
    for (const Panne& p : pannes) pannes_.push_back({p});
    gPanne = this;
}

PanneSysteme::PanneSysteme() : remplacement_(kAppelsEnPanne) { gPanne = this; }

PanneSysteme::~PanneSysteme() { gPanne = nullptr; }

bool PanneSysteme::survenue() const noexcept {
    return !pannes_.empty() && std::all_of(pannes_.begin(), pannes_.end(), [](const Suivi& s) { return s.survenue; });
}

bool PanneSysteme::echoue(Appel appel) {
    journal_.push_back(appel);
    for (Suivi& s : pannes_) {
        if (s.panne.appel != appel || s.panne.rang < 0) continue;
        ++s.vus;
        if (s.panne.rang != 0 && s.vus != s.panne.rang) continue;
        s.survenue = true;
        erreur_ = s.panne.erreur;
        // Taken out first: the action may itself make calls through the table.
        if (pendant_) std::exchange(pendant_, {})();
        return true;
    }
    return false;
}

} // namespace kelvane::test
