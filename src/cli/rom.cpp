// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/rom.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <sys/stat.h>
#include <vector>

#include "cli/commandes.h"
#include "cli/conversion.h"
#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "core/geometrie.h"
#include "platform/bytefile.h"
#include "platform/inttext.h"
#include "platform/settings.h"
#include "platform/utf8.h"
#include "recherche/ressemblance.h"

namespace kelvane::cli {

TableVersions tableChoisie(const Arguments& a) {
    TableVersions t;
    t.chemin = a.table ? *a.table : versionTablePath();
    struct stat st {};
    if (!a.table && ::stat(t.chemin.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        t.absente = true;
        return t;
    }
    t.texte = lireEntier(t.chemin);
    t.lecteur = ProfileFile::depuisTexte(t.texte);
    return t;
}

void avertirTable(const TableVersions& t, std::size_t& dits, std::ostream& err) {
    const std::vector<Illisible>& notes = t.lecteur.illisibles();
    for (; dits < notes.size(); ++dits) {
        const Illisible& n = notes[dits];
        err << "Attention : " << nomCite(t.chemin) << ", ligne " << n.ligne << " : ";
        if (n.genre == Illisible::Genre::SectionRepetee)
            err << "une deuxième section [" << extrait(n.nom) << "] n'est jamais lue (seule la première, ligne "
                << n.premiere << ", l'est)\n";
        else {
            err << n.nom << " = " << citation(n.valeur, 40)
                << (ecritCommeEntier(n.valeur) ? " est trop grand" : " n'est pas un nombre");
            // A negative default (petiteN) means the key is left for the calculators' layout.
            if (n.defaut < 0)
                err << " ; la clé est ignorée\n";
            else
                err << " ; " << n.defaut << " est pris\n";
        }
    }
}

namespace {

// After a failed load: which region, if any, runs past the end of the file,
// said with its offset, its length and the file's, so the user sees which
// position is wrong rather than a bare end-of-file error.
std::string depassement(const std::string& chemin, const Positions& positions) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    for (int taille = 2; taille <= 3; ++taille) {
        const std::int64_t debut = taille == 2 ? positions.po2 : positions.po3;
        const GeometrieFonte& g = geometrie(taille);
        if (debut + g.octetsRegion() > st.st_size)
            return "la police " + std::string(g.nom) + " (" + hex(debut) + ", " + milliers(g.octetsRegion())
                   + " octets) dépasse la fin du fichier (" + milliers(st.st_size) + " octets)";
    }
    return {};
}

// The line after the editor's "Rom inconnue": which section of which table
// was looked up, the section being the end of the ROM's name (a copy named
// demo.89u.bak is looked up in [bak]).
std::string pourquoiInconnue(const TableVersions& t, const std::string& chemin) {
    const std::string section = sectionRom(chemin);
    const std::string nom = "[" + extrait(section) + "]";
    if (t.absente)
        return "aucune table des versions : " + nomCite(t.chemin) + " n'existe pas (section " + nom
               + " cherchée) ; --table INI donne une table, --po2 N --po3 N les positions des polices";
    if (!t.lecteur.section(section).presente())
        return "la table " + nomCite(t.chemin) + " n'a pas de section " + nom
               + " (les trois derniers caractères du nom de la ROM)";
    return "aucune entrée de la section " + nom + " de " + nomCite(t.chemin) + " ne reconnaît la ROM";
}

} // namespace

void Chargeur::charger(const std::string& chemin, Acces acces, RomChargee& rom) {
    try {
        chargerRegions(chemin, acces, rom);
    } catch (const ErreurFichier&) {
        // Positions are known when given or once an entry recognised the ROM.
        if (a_.po2 || rom.fichier.entree() != 0) {
            const std::string message =
                depassement(chemin, a_.po2 ? Positions{1, *a_.po2, *a_.po3} : rom.fichier.positions());
            if (!message.empty()) throw ErreurFichier(chemin, message);
        }
        throw;
    }
}

void Chargeur::chargerRegions(const std::string& chemin, Acces acces, RomChargee& rom) {
    const Arguments& a = a_;
    // Each region comes in one read; a command that will write opens the
    // file for writing already, so that one it cannot write fails first.
    if (a.po2) {
        const Positions positions{1, *a.po2, *a.po3};
        surFichier(chemin, [&] { rom.fichier.lireAux(chemin, positions, rom.police, acces); });
        return;
    }
    if (!table_) table_ = tableChoisie(a);
    const TableVersions& choisie = *table_;
    rom.table = choisie.chemin;
    bool reconnue = false;
    try {
        reconnue =
            surFichier(chemin, [&] { return rom.fichier.ouvrirEtLire(choisie.lecteur, chemin, rom.police, acces); });
    } catch (const ErreurFichier&) {
        avertirTable(choisie, dits_, err_); // a value read as 0 may be why it failed
        throw;
    }
    if (reconnue) {
        // Absent or unreadable, the key gives way to the calculators' layout.
        const std::string cle = "petite" + std::to_string(rom.fichier.entree());
        const std::int32_t petite = choisie.lecteur.readInteger(sectionRom(chemin), cle, -1);
        if (petite >= 0) rom.petiteTable = petite;
    }
    avertirTable(choisie, dits_, err_);
    if (!reconnue) throw ErreurFichier(chemin, messageRomInconnue(), pourquoiInconnue(choisie, chemin));
}

namespace {

// "bits 1 ou 0": the row-byte bits outside the cell of a size.
std::string bitsHorsCase(int taille) {
    const std::uint8_t masque = geometrie(taille).masqueCase();
    std::vector<std::string> bits;
    for (int b = 7; b >= 0; --b)
        if (((masque >> b) & 1) == 0) bits.push_back(std::to_string(b));
    std::string texte = bits.size() > 1 ? "bits " : "bit ";
    for (std::size_t i = 0; i < bits.size(); ++i)
        texte += (i == 0 ? "" : i + 1 == bits.size() ? " ou " : ", ") + bits[i];
    return texte;
}

std::string glyphesSur255(int n) {
    return std::to_string(n) + " glyphes sur 255, au plus " + std::to_string(recherche::kGlyphesDebordantsMax)
           + " dans une police";
}

// Which rule the bytes break, as the end of a sentence.
std::string raison(const recherche::Defaut& d, int taille) {
    using Regle = recherche::Defaut::Regle;
    switch (d.regle) {
    case Regle::HorsCase:
        return bitsHorsCase(taille) + " allumés dans " + glyphesSur255(d.nombre);
    case Regle::ColonneGauche:
        return "colonne de gauche (bit 7) allumée dans " + glyphesSur255(d.nombre);
    case Regle::EspaceDessine:
        return "l'espace (code 32) n'est pas vide";
    case Regle::GlypheVide:
        return "le glyphe de « " + std::string(1, char(d.code)) + " » (code " + std::to_string(d.code) + ") est vide";
    case Regle::TousPareils:
        return "les chiffres et les lettres y sont tous pareils";
    case Regle::PetitePolice:
        break;
    }
    return "ses fiches ne suivent pas les règles d'une petite police";
}

// What the bytes at `debut` are not, with the rules they break.
std::string pasUnePolice(const recherche::Defaut& d, int taille, std::int64_t debut) {
    const std::string zone = "la zone " + hex(debut) + " ne ressemble pas à une ";
    if (taille == 1)
        return zone + "petite police (largeurs de 0 à " + std::to_string(kLargeurPetiteMax)
               + ", pixels dans la largeur, espace vide, chiffres et lettres dessinés)";
    return zone + "police de " + nomTaille(taille) + " : " + raison(d, taille);
}

// The file's bytes around the region of size `taille` at `debut`: one glyph
// either side, as far as the file goes.
std::vector<std::uint8_t> voisinage(const std::string& chemin, int taille, std::int64_t debut, std::int64_t& base) {
    return surFichier(chemin, [&] {
        ByteFile f;
        f.open(chemin, Acces::Lecture);
        const std::int64_t n = f.size();
        const std::int64_t marge = octetsParFiche(taille);
        base = std::clamp<std::int64_t>(debut - marge, 0, n);
        const std::int64_t fin = std::clamp<std::int64_t>(debut + octetsRegion(taille) + marge, base, n);
        std::vector<std::uint8_t> octets(std::size_t(fin - base));
        f.seek(base);
        f.read(octets);
        f.close();
        return octets;
    });
}

} // namespace

formats::Fonte fonteRom(const RomChargee& rom, int taille, std::int64_t debut) {
    const std::string& chemin = rom.fichier.chemin();
    return surFichier(chemin,
                      [&] { return formats::depuisRegion(taille, rom.fichier.lireZone(debut, octetsRegion(taille))); });
}

std::string constatRegion(const RomChargee& rom, int taille) {
    const Positions& p = rom.fichier.positions();
    return constatRegion(rom, taille, taille == 3 ? p.po3 : p.po2);
}

std::string constatRegion(const RomChargee& rom, int taille, std::int64_t debut) {
    std::int64_t base = 0;
    const std::vector<std::uint8_t> octets = voisinage(rom.fichier.chemin(), taille, debut, base);
    const recherche::Constat c = recherche::constater(octets, base, taille, debut);
    if (c.bon()) return {};
    if (c.ailleurs)
        return "la police de taille " + std::to_string(taille) + " semble commencer à " + hex(*c.ailleurs) + ", pas à "
               + hex(debut) + (c.defaut ? ", où " + raison(*c.defaut, taille) : std::string());
    return pasUnePolice(*c.defaut, taille, debut);
}

void avertirRegions(const RomChargee& rom, std::ostream& err) {
    for (int taille = 2; taille <= 3; ++taille) {
        const std::string constat = constatRegion(rom, taille);
        if (!constat.empty()) err << "Attention : " << nomCite(rom.fichier.chemin()) << " : " << constat << '\n';
    }
}

} // namespace kelvane::cli
