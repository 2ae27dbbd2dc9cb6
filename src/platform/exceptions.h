// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Root of the exceptions our handlers let escape: the top-level error box
// shows what() of any of them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The last part of a path, as messages name a file: "demo.89u" for
// "/roms/demo.89u".
inline std::string nomDeFichier(std::string_view chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    return std::string(barre == std::string_view::npos ? chemin : chemin.substr(barre + 1));
}

// An error about one file whose message names it: what() gives it by
// nomDeFichier; a front end that names files its own way (quoted) rebuilds
// the same message with texte().
class ExceptionFichier : public Exception {
public:
    ExceptionFichier(const std::string& chemin, std::string avant, std::string apres)
        : Exception(avant + nomDeFichier(chemin) + apres), avant_(std::move(avant)), apres_(std::move(apres)) {}
    std::string texte(std::string_view nom) const { return avant_ + std::string(nom) + apres_; }

private:
    std::string avant_, apres_;
};

} // namespace kelvane
