// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane_demo <dossier>: makes, where absent, two synthetic demo ROMs
// (demo.89u for the TI-89, demo.9xu for the TI-92 Plus) and a version table
// recognising both (kelvane.ini). Existing files are never replaced: the
// user may have edited them.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "demo_rom.h"

namespace fs = std::filesystem;

namespace {

struct Echec {
    std::string message;
};

std::string raison(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return "accès refusé";
    if (ec == std::errc::not_a_directory) return "un élément du chemin n'est pas un dossier";
    if (ec == std::errc::no_such_file_or_directory) return "chemin introuvable";
    if (ec == std::errc::no_space_on_device) return "disque plein";
    if (ec == std::errc::read_only_file_system) return "système de fichiers en lecture seule";
    if (ec == std::errc::filename_too_long) return "nom trop long";
    if (ec == std::errc::file_exists) return "un fichier porte déjà ce nom";
    return "erreur système " + std::to_string(ec.value());
}

std::string guillemets(const fs::path& p) { return "« " + p.string() + " »"; }

void preparerDossier(const fs::path& dossier) {
    std::error_code ec;
    if (fs::exists(dossier, ec) && !fs::is_directory(dossier, ec))
        throw Echec{"Impossible de créer le dossier " + guillemets(dossier) + " : un fichier porte déjà ce nom"};
    fs::create_directories(dossier, ec);
    if (ec) throw Echec{"Impossible de créer le dossier " + guillemets(dossier) + " : " + raison(ec)};
    if (!fs::is_directory(dossier, ec))
        throw Echec{"Impossible de créer le dossier " + guillemets(dossier) + " : un fichier porte déjà ce nom"};
}

// Writes `octets` to `cible` unless something is already there. The bytes go
// to a side file first, so an interrupted run never leaves a truncated demo
// that later runs would keep. Returns false when `cible` was left alone.
bool ecrireSiAbsent(const fs::path& cible, const std::string& octets) {
    std::error_code ec;
    const fs::file_status etat = fs::symlink_status(cible, ec);
    if (fs::exists(etat)) {
        if (!fs::is_regular_file(fs::status(cible, ec)))
            throw Echec{guillemets(cible) + " existe mais n'est pas un fichier"};
        return false;
    }
    fs::path partiel = cible;
    partiel += ".partiel";
    {
        std::ofstream f(partiel, std::ios::binary | std::ios::trunc);
        if (f) f.write(octets.data(), std::streamsize(octets.size()));
        if (f) f.close();
        if (!f) {
            const int err = errno;
            fs::remove(partiel, ec);
            throw Echec{"Impossible d'écrire " + guillemets(cible) + " : "
                        + raison(std::error_code(err ? err : EIO, std::generic_category()))};
        }
    }
    fs::rename(partiel, cible, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove(partiel, ignore);
        throw Echec{"Impossible d'écrire " + guillemets(cible) + " : " + raison(ec)};
    }
    return true;
}

void annoncer(const char* quoi, const fs::path& p, bool cree) {
    std::cout << quoi << (cree ? "" : " (déjà présente, laissée telle quelle)") << " : " << p.string() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "Usage : kelvane_demo <dossier>\n"
                     "Crée dans <dossier>, s'ils n'y sont pas, deux ROM de démonstration "
                     "(demo.89u et demo.9xu) et la table des versions qui les reconnaît "
                     "(kelvane.ini).\n";
        return 2;
    }
    try {
        std::error_code ec;
        fs::path dossier = fs::absolute(fs::path(argv[1]), ec);
        if (ec) dossier = fs::path(argv[1]);
        dossier = dossier.lexically_normal();
        preparerDossier(dossier);

        for (const auto* modele : {&kelvane::demo::kDemo89, &kelvane::demo::kDemo9x}) {
            const fs::path rom = dossier / modele->fichier;
            const std::vector<std::uint8_t> image = kelvane::demo::romDemo(*modele);
            const bool romCreee = ecrireSiAbsent(rom, std::string(image.begin(), image.end()));
            annoncer("ROM de démonstration", rom, romCreee);
        }

        const fs::path table = dossier / "kelvane.ini";
        const bool tableCreee = ecrireSiAbsent(table, kelvane::demo::tableDemo());
        annoncer("Table des versions", table, tableCreee);
    } catch (const Echec& e) {
        std::cerr << "kelvane_demo : " << e.message << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kelvane_demo : erreur inattendue (" << e.what() << ")\n";
        return 1;
    }
    return 0;
}
