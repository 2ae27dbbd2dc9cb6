// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <new>
#include <ostream>

#include "cli/commandes.h"
#include "cli/erreurs.h"
#include "core/licence.h"

namespace kelvane::cli {

namespace {

// Runs one command line from parsed arguments to exit status. executer parses the arguments, lets
// lancer call the chosen command, then flushes the report before trusting the status it returned.
// Exceptions end here as messages on the error stream: a usage error gives 2, the others give the
// statutEchec held by the arguments.
constexpr const char* kProgramme = "kelvane-font : ";

int lancer(const Arguments& a, std::ostream& out, std::ostream& err) {
    // With no command set, the help text is the result and counts as a success.
    if (a.commande) return a.commande(a, out, err);
    out << aide();
    return 0;
}

} // namespace

int version(const Arguments&, std::ostream& out, std::ostream&) {
    out << texteOptionVersion("kelvane-font");
    return 0;
}

int executer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Declared outside the try so that the handlers can read statutEchec; if analyser throws, its
    // default value still stands.
    Arguments a;
    try {
        a = analyser(args);
        const int statut = lancer(a, out, err);
        out.flush();
        // A full disk or a closed pipe on the report is a failure too.
        if (!out) {
            err << kProgramme << "impossible d'écrire sur la sortie standard\n";
            return a.statutEchec;
        }
        return statut;
    } catch (const ErreurUsage& e) {
        err << kProgramme << e.what() << '\n' << usageCourt() << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        err << kProgramme << "mémoire insuffisante\n";
    } catch (const std::exception& e) {
        out.flush(); // what the command found comes before why it stops
        err << kProgramme << e.what() << '\n';
        if (const auto* f = dynamic_cast<const ErreurFichier*>(&e); f && !f->suite().empty())
            err << kProgramme << f->suite() << '\n';
    }
    return a.statutEchec;
}

std::string listeCodes(const std::vector<int>& codes) {
    std::string texte;
    for (std::size_t i = 0; i < codes.size();) {
        // Extends j over codes that follow one another, so 32, 33, 34, 40 gives "32-34, 40". Runs
        // are only found in ascending input; a repeated code is listed again.
        std::size_t j = i;
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1) ++j;
        if (!texte.empty()) texte += ", ";
        texte += std::to_string(codes[i]);
        if (j > i) texte += "-" + std::to_string(codes[j]);
        i = j + 1;
    }
    return texte;
}

} // namespace kelvane::cli
