// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/erreurs.h"

#include <cstdio>

#include "platform/utf8.h"

namespace kelvane::cli {

namespace {

bool sur(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || std::string_view("_-./+,:@%=^~").find(char(c)) != std::string_view::npos;
}

// $'\n' or $'\033' for a byte a terminal must not receive.
std::string echappe(unsigned char c) {
    static constexpr std::string_view kLettres = "abtnvfr";
    if (c >= 7 && c <= 13) return std::string("\\") + kLettres[c - 7];
    char t[8];
    std::snprintf(t, sizeof t, "\\%03o", c);
    return t;
}

} // namespace

std::string Designation::texte() const {
    switch (flux_) {
    case Flux::Entree:
        return "entrée standard";
    case Flux::Sortie:
        return "sortie standard";
    default:
        return nomCite(fichier_);
    }
}

std::string nomCite(const std::string& nom) {
    // Plain when every character is safe: ASCII letters, digits and a few
    // marks, or a printable non-ASCII UTF-8 character (not a C1 control).
    bool simple = !nom.empty();
    for (std::size_t i = 0; i < nom.size() && simple;) {
        const std::size_t n = longueurUtf8(nom, i);
        simple = n == 1 ? sur(static_cast<unsigned char>(nom[i])) : imprimableUtf8(nom, i, n);
        i += n == 0 ? 1 : n;
    }
    if (simple) return nom;

    // Shell quoting: printable text between '…', a quote as \', anything
    // else as $'\ooo', so the name can be pasted back as it is.
    std::string r;
    bool ouvert = false;
    const auto ouvrir = [&](bool oui) {
        if (oui != ouvert) r += '\'';
        ouvert = oui;
    };
    for (std::size_t i = 0; i < nom.size();) {
        const std::size_t n = longueurUtf8(nom, i);
        if (n == 1 && nom[i] == '\'') {
            ouvrir(false);
            r += "\\'";
        } else if (imprimableUtf8(nom, i, n)) {
            ouvrir(true);
            r.append(nom, i, n);
        } else {
            ouvrir(false);
            r += "$'";
            for (std::size_t k = 0; k < (n == 0 ? 1 : n); ++k) r += echappe(static_cast<unsigned char>(nom[i + k]));
            r += '\'';
        }
        i += n == 0 ? 1 : n;
    }
    ouvrir(false);
    return r.empty() ? "''" : r;
}

} // namespace kelvane::cli
