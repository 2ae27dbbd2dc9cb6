// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Failures of the system calls under ByteFile, the whole-file reader and
// kelvane-font's atomic writer, on demand: a test (or a fuzz target) says
// which call fails and how, and sees the order of the calls.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/appels_systeme.h"

namespace kelvane::test {

// Ecrire is any write, at the current position or at a given one (pwrite).
enum class Appel {
    Ouvrir,
    Fermer,
    Etat,
    Deplacer,
    Lire,
    Ecrire,
    Synchroniser,
    Verrouiller,
    CreerTemporaire,
    ChangerMode,
    Renommer,
    RenommerSansRemplacer,
    Lier,
    Supprimer,
};

// `erreur` of a read or write that moves one byte only, as a pipe or a
// signal may cut one short.
inline constexpr int kUnOctet = -1;

// The `rang`-th call of kind `appel` (counting from 1; 0: every one, -1:
// none) fails with errno `erreur`. A read or a write given `erreur` 0
// instead moves no byte (end of file, full device), given kUnOctet moves one.
struct Panne {
    Appel appel;
    int rang;
    int erreur;
};

// While it lives, the calls made from now on fail as `pannes` say.
// `pendant`, when given, runs once just before the first failing call, as
// another program acting at that moment. Only one may live at a time.
class PanneSysteme {
public:
    PanneSysteme(Appel appel, int rang, int erreur, std::function<void()> pendant = {});
    explicit PanneSysteme(std::vector<Panne> pannes, std::function<void()> pendant = {});
    // No failure: only keeps the order of the calls.
    PanneSysteme();
    ~PanneSysteme();
    PanneSysteme(const PanneSysteme&) = delete;
    PanneSysteme& operator=(const PanneSysteme&) = delete;

    const std::vector<Appel>& journal() const noexcept { return journal_; }
    bool survenue() const noexcept; // each failure asked for happened

    // Used by the stand-in calls: whether this call fails, and how.
    bool echoue(Appel appel);
    int erreur() const noexcept { return erreur_; }

private:
    struct Suivi {
        Panne panne;
        int vus = 0;
        bool survenue = false;
    };
    std::vector<Suivi> pannes_;
    int erreur_ = 0; // of the call failing now
    std::function<void()> pendant_;
    std::vector<Appel> journal_;
    RemplacementAppels remplacement_;
};

} // namespace kelvane::test
