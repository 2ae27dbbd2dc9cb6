// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two ways kelvane-font fails: a bad command line (exit status 2, with a
// usage line) and a failure about one file (exit status 1, one line naming it).
#include <string>
#include <utility>

#include "platform/exceptions.h"
#include "platform/ioerror.h"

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

// What a message is about: a file, by its name, or the standard input or
// output that "-" stands for (import's font file, export's target).
class Designation {
public:
    // Implicit: a file's name is what nearly every message is about.
    Designation(const std::string& fichier) : fichier_(fichier) {}
    Designation(const char* fichier) : fichier_(fichier) {}
    static Designation entreeStandard() { return Designation(Flux::Entree); }
    static Designation sortieStandard() { return Designation(Flux::Sortie); }

    bool estFlux() const noexcept { return flux_ != Flux::Aucun; }
    const std::string& fichier() const noexcept { return fichier_; } // "" for a stream
    // As a message shows it: nomCite(fichier), or "entrée standard".
    std::string texte() const;

private:
    enum class Flux { Aucun, Entree, Sortie };
    explicit Designation(Flux f) : flux_(f) {}
    std::string fichier_;
    Flux flux_ = Flux::Aucun;
};

// "-", which import reads as standard input and export writes as standard output.
inline constexpr const char* kFlux = "-";

// what() is "<fichier> : <message>". `suite`, when given, is a second line
// that tells the user what to do about it.
class ErreurFichier : public Exception {
public:
    ErreurFichier(const Designation& quoi, const std::string& message, std::string suite = {})
        : Exception(quoi.texte() + " : " + message), suite_(std::move(suite)) {}
    // The core's own message about `quoi`, which names it, the name quoted.
    ErreurFichier(const Designation& quoi, const ExceptionFichier& e) : Exception(e.texte(quoi.texte())) {}
    const std::string& suite() const noexcept { return suite_; }

private:
    std::string suite_;
};

// What to say about a file a command failed on: "système de fichiers en
// lecture seule" when the system said so (errno `systeme`, 0 when unknown);
// what the file is when it is no regular file (a folder, a FIFO, a device);
// "dossier introuvable : D" when the folder meant to hold it is missing;
// else `message`. The editor's messages say "Accès au fichier refusé" for
// all of these.
std::string raisonEchec(const std::string& fichier, const std::string& message, int systeme = 0);

// Runs f; any of our errors from it becomes an ErreurFichier about `quoi`,
// so every message says which file it is about.
template <class F>
decltype(auto) surFichier(const Designation& quoi, F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const ErreurFichier&) {
        throw;
    } catch (const ErreurUsage&) {
        throw;
    } catch (const ExceptionFichier& e) {
        throw ErreurFichier(quoi, e);
    } catch (const Exception& e) {
        if (quoi.estFlux()) throw ErreurFichier(quoi, e.what());
        const auto* es = dynamic_cast<const EInOutError*>(&e);
        throw ErreurFichier(quoi, raisonEchec(quoi.fichier(), e.what(), es ? es->errnoSysteme() : 0));
    }
}

} // namespace kelvane::cli
