// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two ways kelvane-font fails: a bad command line (exit status 2, with a
// usage line) and a failure about one file (exit status 1, one line naming it).
#include <string>
#include <utility>

#include "platform/exceptions.h"

namespace kelvane::cli {

// A file's name as a message shows it: unchanged when plain; otherwise
// quoted for the shell, with blanks, quotes, control characters and bytes
// that are not UTF-8 escaped, so that a name never breaks the message's
// line nor sends codes to the terminal. ("a b" -> 'a b', "a\nb" -> 'a'$'\n''b').
std::string nomCite(const std::string& nom);

class ErreurUsage : public Exception {
public:
    using Exception::Exception;
};

// what() is "<fichier> : <message>". `suite`, when given, is a second line
// that tells the user what to do about it.
class ErreurFichier : public Exception {
public:
    ErreurFichier(const std::string& fichier, const std::string& message, std::string suite = {})
        : Exception(nomCite(fichier) + " : " + message), suite_(std::move(suite)) {}
    // The core's own message about `fichier`, which names it, the name quoted.
    ErreurFichier(const std::string& fichier, const ExceptionFichier& e) : Exception(e.texte(nomCite(fichier))) {}
    const std::string& suite() const noexcept { return suite_; }

private:
    std::string suite_;
};

// What to say about a file a command failed on: "c'est un dossier" when it
// is one, "dossier introuvable : D" when the folder meant to hold it is
// missing, else `message`, which then hides the real cause.
std::string raisonEchec(const std::string& fichier, const std::string& message);

// Runs f; any of our errors from it becomes an ErreurFichier about `fichier`,
// so every message says which file it is about.
template <class F>
decltype(auto) surFichier(const std::string& fichier, F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const ErreurFichier&) {
        throw;
    } catch (const ErreurUsage&) {
        throw;
    } catch (const ExceptionFichier& e) {
        throw ErreurFichier(fichier, e);
    } catch (const Exception& e) {
        throw ErreurFichier(fichier, raisonEchec(fichier, e.what()));
    }
}

} // namespace kelvane::cli
