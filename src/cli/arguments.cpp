// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/erreurs.h"
#include "platform/inttext.h"

namespace kelvane::cli {

namespace {

struct DefCommande {
    std::string_view nom;
    Commande commande;
    std::size_t fichiers;                // how many files it takes
    std::string_view options;            // the options it accepts, separated by blanks
};

constexpr std::array<DefCommande, 5> kCommandes = {{
    {"info", Commande::Info, 1, "table po2 po3"},
    {"export", Commande::Export, 2, "table po2 po3 size scale force"},
    {"import", Commande::Import, 2, "table po2 po3 size dry-run crop"},
    {"diff", Commande::Diff, 2, "table po2 po3 output"},
    {"locate", Commande::Locate, 1, "table"},
}};

constexpr std::array<std::string_view, 6> kAvecValeur = {"table", "po2", "po3", "size", "scale", "output"};

bool accepte(const DefCommande& c, std::string_view option) {
    std::string_view reste = c.options;
    while (!reste.empty()) {
        const std::size_t fin = std::min(reste.find(' '), reste.size());
        if (reste.substr(0, fin) == option) return true;
        reste.remove_prefix(std::min(fin + 1, reste.size()));
    }
    return false;
}

const DefCommande& trouverCommande(std::string_view nom) {
    for (const DefCommande& c : kCommandes)
        if (c.nom == nom) return c;
    throw ErreurUsage("commande inconnue « " + std::string(nom) + " »");
}

// An offset: the table's integer syntax, never negative.
std::int32_t lirePosition(std::string_view option, const std::string& texte) {
    const auto v = parseInteger(texte);
    if (!v) throw ErreurUsage("--" + std::string(option) + " : « " + texte + " » n'est pas un entier");
    if (*v < 0) throw ErreurUsage("--" + std::string(option) + " : la position " + texte + " est négative");
    return *v;
}

// A small decimal number within [min, max].
int lireBorne(std::string_view option, const std::string& texte, int min, int max) {
    const auto v = parseInteger(texte);
    const bool decimal = !texte.empty() && std::all_of(texte.begin(), texte.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
    if (!v || !decimal || *v < min || *v > max)
        throw ErreurUsage("--" + std::string(option) + " : « " + texte + " » n'est pas un entier de "
                          + std::to_string(min) + " à " + std::to_string(max));
    return *v;
}

void affecter(Arguments& a, std::string_view nom, const std::string& valeur) {
    if (nom == "table") a.table = valeur;
    else if (nom == "po2") a.po2 = lirePosition(nom, valeur);
    else if (nom == "po3") a.po3 = lirePosition(nom, valeur);
    else if (nom == "size") a.taille = lireBorne(nom, valeur, 2, 3);
    else if (nom == "scale") a.echelle = lireBorne(nom, valeur, 1, 32);
    else if (nom == "output") a.sortie = valeur;
    else if (nom == "force") a.force = true;
    else if (nom == "dry-run") a.essai = true;
    else if (nom == "crop") a.rogner = true;
}

// The option exists, belongs to this command and is not given twice.
void verifierOption(const DefCommande& c, const std::string& nom, const std::vector<std::string>& vues) {
    if (!accepte(c, nom)) {
        const bool connue = std::any_of(kCommandes.begin(), kCommandes.end(),
                                        [&](const DefCommande& d) { return accepte(d, nom); });
        throw ErreurUsage(connue ? "l'option --" + nom + " ne s'applique pas à " + std::string(c.nom)
                                 : "option inconnue « --" + nom + " »");
    }
    if (std::find(vues.begin(), vues.end(), nom) != vues.end())
        throw ErreurUsage("l'option --" + nom + " est donnée deux fois");
}

void verifierEnsemble(const Arguments& a, const DefCommande& c) {
    if (a.fichiers.size() != c.fichiers)
        throw ErreurUsage(std::string(c.nom) + " attend " + std::to_string(c.fichiers)
                          + (c.fichiers == 1 ? " fichier" : " fichiers") + ", "
                          + std::to_string(a.fichiers.size()) + " donné"
                          + (a.fichiers.size() > 1 ? "s" : ""));
    if (a.po2.has_value() != a.po3.has_value())
        throw ErreurUsage("--po2 et --po3 vont ensemble : donnez les deux");
    if (a.table && a.po2) throw ErreurUsage("--table et --po2/--po3 s'excluent : choisissez l'un ou l'autre");
}

// Reads the option at args[i] ("--nom", "--nom valeur" or "--nom=valeur")
// into `a`; returns the index of its last word.
std::size_t lireOption(const std::vector<std::string>& args, std::size_t i, const DefCommande& c,
                       std::vector<std::string>& vues, Arguments& a) {
    const std::string& x = args[i];
    if (x.rfind("--", 0) != 0)
        throw ErreurUsage("option inconnue « " + x + " » (un fichier dont le nom commence par « - » se donne après « -- »)");
    const std::size_t egal = x.find('=');
    const std::string nom = x.substr(2, egal == std::string::npos ? std::string::npos : egal - 2);
    verifierOption(c, nom, vues);
    vues.push_back(nom);
    const bool avecValeur = std::find(kAvecValeur.begin(), kAvecValeur.end(), nom) != kAvecValeur.end();
    std::string valeur;
    if (avecValeur && egal != std::string::npos) {
        valeur = x.substr(egal + 1);
    } else if (avecValeur) {
        if (i + 1 >= args.size()) throw ErreurUsage("l'option --" + nom + " attend une valeur");
        valeur = args[++i];
    } else if (egal != std::string::npos) {
        throw ErreurUsage("l'option --" + nom + " ne prend pas de valeur");
    }
    affecter(a, nom, valeur);
    return i;
}

} // namespace

Arguments analyser(const std::vector<std::string>& args) {
    Arguments a;
    if (args.empty()) throw ErreurUsage("aucune commande");
    // --help anywhere wins, so "kelvane-font import --help" helps too.
    for (const std::string& x : args) {
        if (x == "--") break;
        if (x == "--help" || x == "-h") return a;
    }
    if (args[0] == "--version") {
        if (args.size() > 1) throw ErreurUsage("--version ne prend rien d'autre");
        a.commande = Commande::Version;
        return a;
    }
    const DefCommande& c = trouverCommande(args[0]);
    a.commande = c.commande;

    std::vector<std::string> vues;   // options already given
    bool finOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& x = args[i];
        if (finOptions || x.size() < 2 || x[0] != '-') {
            a.fichiers.push_back(x);
            continue;
        }
        if (x == "--") {
            finOptions = true;
            continue;
        }
        i = lireOption(args, i, c, vues, a);
    }
    verifierEnsemble(a, c);
    return a;
}

} // namespace kelvane::cli
