// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// export, import and diff: a whole font between a ROM and a font file.
#include <optional>
#include <ostream>

#include "cli/commandes.h"
#include "cli/conversion.h"
#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "cli/flash.h"
#include "cli/petite.h"
#include "cli/rom.h"
#include "cli/systeme.h"
#include "core/geometrie.h"
#include "formats/fonte.h"
#include "formats/planche.h"

namespace kelvane::cli {

namespace {

// A save writes the size-2 region, then the size-3 one: were they to
// overlap, the second would undo some of the first, and the import would
// report changes the ROM does not get.
void verifierRegionsDisjointes(const std::string& chemin, const Positions& p) {
    const std::int64_t d2 = p.po2, f2 = d2 + geometrie(2).octetsRegion();
    const std::int64_t d3 = p.po3, f3 = d3 + geometrie(3).octetsRegion();
    if (f2 <= d3 || f3 <= d2) return;
    throw ErreurFichier(chemin, "les deux polices se chevauchent (taille 2 de " + hex(d2) + " à " + hex(f2 - 1)
                                    + ", taille 3 de " + hex(d3) + " à " + hex(f3 - 1)
                                    + ") : l'écriture de l'une déferait l'autre");
}

// The calculator codes a BDF or PCF font has no glyph for, which keep the
// ROM's: "; sans glyphe dans la police : 1-6, 11, 154". Text files and
// sheets give what they mean to change, so nothing is said of them.
std::string sansGlyphe(const FonteLue& lue) {
    if (!lue.parCaracteres) return "";
    std::vector<int> codes;
    for (int code = formats::kPremierCode; code <= formats::kDernierCode; ++code)
        if (!lue.fonte.definis.test(std::size_t(code))) codes.push_back(code);
    return codes.empty() ? "" : " ; sans glyphe dans la police : " + listeCodes(codes);
}

// An import writes into one region: one that does not look like a font of
// its size (offsets typed wrong, a stale table) is refused unless --force.
// The other region is only read: said, as the reading commands say it.
void verifierRegionCible(const Arguments& a, const std::string& chemin, const RomChargee& rom, int taille,
                         std::ostream& err) {
    const std::string autre = constatRegion(rom, autreTaille(taille));
    if (!autre.empty()) err << "Attention : " << nomCite(chemin) << " : " << autre << '\n';
    const std::string constat = constatRegion(rom, taille);
    if (constat.empty()) return;
    if (a.force) {
        err << "Attention : " << nomCite(chemin) << " : " << constat << " ; écrite quand même (--force)\n";
        return;
    }
    throw ErreurFichier(chemin, constat + " ; vérifiez --po" + std::to_string(taille)
                                    + " ou la table (--force pour écrire quand même)");
}

// The small font's place, as the option, the table or the layout gives it:
// refused unless --force when its bytes do not read as a small font.
PlacePetite verifierPetiteCible(const Arguments& a, const std::string& chemin, const RomChargee& rom, std::ostream& out,
                                std::ostream& err) {
    const PlacePetite p = exigerPetite(a, rom);
    out << "Petite police : " << decrirePetite(p) << '\n';
    const std::string constat = constatPetite(rom, p);
    if (constat.empty()) return p;
    if (!a.force)
        throw ErreurFichier(chemin, constat + " ; vérifiez --petite ou la table (--force pour écrire quand même)");
    err << "Attention : " << nomCite(chemin) << " : " << constat << " ; écrite quand même (--force)\n";
    return p;
}

std::string glyphes(int n, const char* quoi) { return std::to_string(n) + " glyphe" + (n > 1 ? "s " : " ") + quoi; }

// What a font file gave besides its glyphs, said before the ROM is touched;
// a file that gives no glyph at all is refused, since importing it could
// only look like a success.
void verifierLue(const Designation& source, const FonteLue& lue, std::ostream& err) {
    if (lue.fonte.definis.none()) {
        std::string detail;
        if (lue.sansCode > 0) detail += glyphes(lue.sansCode, "sans code");
        if (lue.horsPlage > 0)
            detail +=
                (detail.empty() ? "" : ", ") + glyphes(lue.horsPlage, "hors du jeu de caractères de la calculatrice");
        throw Exception("aucun glyphe utilisable dans " + source.texte() + (detail.empty() ? "" : " (" + detail + ")"));
    }
    if (lue.caseZeroDessinee)
        err << "Attention : " << source.texte() << " : la case 0 n'est pas lue : aucun glyphe n'a le code 0\n";
}

} // namespace

int exporter(const Arguments& a, std::ostream& out, std::ostream& err) {
    const std::string& chemin = a.fichiers[0];
    const std::string& cible = a.fichiers[1];
    const bool flux = cible == kFlux;
    const std::string ext = formatFichier(a, cible);
    verifierExport(ext, a);
    if (!flux) verifierCible(cible, a.force); // fail before the work; checked again when written

    RomChargee rom;
    Chargeur(a, err).charger(chemin, Acces::Lecture, rom);
    avertirRegions(rom, err);
    // On standard output the font is the whole report: what is said of the
    // font's place goes to standard error.
    const formats::Fonte fonte = policeDeRom(a, rom, a.tailleOuDefaut(), flux ? err : out, err);
    const Designation quoi = flux ? Designation::sortieStandard() : Designation(cible);
    const std::string octets = surFichier(quoi, [&] { return ecrireFonte(ext, fonte, a); });
    if (flux) {
        out << octets;
        return 0;
    }
    ecrireAtomiquement(cible, octets, a.force);
    out << "Police de " << nomTaille(fonte.taille) << " de " << nomCite(chemin) << " exportée dans " << nomCite(cible)
        << '\n';
    return 0;
}

int importer(const Arguments& a, std::ostream& out, std::ostream& err) {
    const std::string& chemin = a.fichiers[0];
    const bool flux = a.fichiers[1] == kFlux;
    const Designation source = flux ? Designation::entreeStandard() : Designation(a.fichiers[1]);
    const std::string ext = formatFichier(a, a.fichiers[1]);
    verifierImport(ext, a);

    // All of the file is read and checked before the ROM is even opened.
    const std::string octets =
        flux ? lireEntreeStandard(limiteLecture(ext)) : lireEntier(source.fichier(), limiteLecture(ext));
    const FonteLue lue = surFichier(source, [&] { return lireFonte(ext, octets, a); });
    verifierLue(source, lue, err);

    RomChargee rom;
    Chargeur(a, err).charger(chemin, a.essai ? Acces::Lecture : Acces::LectureEcriture, rom);
    verifierRegionsDisjointes(chemin, rom.fichier.positions());
    const int taille = lue.fonte.taille;
    const Positions& pos = rom.fichier.positions();
    std::optional<PlacePetite> petite;
    if (taille == 1) petite = exigerPetite(a, rom);
    const std::int64_t debut = petite ? petite->debut : taille == 3 ? pos.po3 : pos.po2;
    // Its own check, before anything is written, and no option overrides it.
    const FichierFlash enTetes = enTetesRom(chemin);
    verifierHorsEnTetes(chemin, enTetes, pos, petite ? std::optional(debut) : std::nullopt);
    const std::optional<SystemeRom> systeme = systemeRom(chemin, enTetes);
    if (petite)
        verifierPetiteCible(a, chemin, rom, out, err);
    else
        verifierRegionCible(a, chemin, rom, taille, err);
    // Only the glyphs whose bits the file carries differ are written, and in
    // them only those bits.
    const std::vector<int> changes = formats::differences(lue.fonte, fonteRom(rom, taille, debut));

    if (lue.horsPlage > 0)
        out << source.texte() << " : " << lue.horsPlage << " glyphe" << (lue.horsPlage > 1 ? "s" : "")
            << " hors du jeu de caractères de la calculatrice ignoré" << (lue.horsPlage > 1 ? "s" : "") << '\n';
    if (lue.sansCode > 0)
        out << source.texte() << " : " << glyphes(lue.sansCode, "sans code ignoré") << (lue.sansCode > 1 ? "s" : "")
            << '\n';
    out << "Police de " << nomTaille(lue.fonte.taille) << " : ";
    if (changes.empty())
        out << "aucun glyphe modifié";
    else
        out << changes.size() << " glyphe" << (changes.size() > 1 ? "s modifiés" : " modifié") << " : "
            << listeCodes(changes);
    out << sansGlyphe(lue) << '\n';
    out << ligneRognes(lue);

    if (a.essai) {
        if (!changes.empty()) garderSomme(out, err, chemin, systeme, true);
        out << "Essai (--dry-run) : " << nomCite(chemin) << " n'est pas modifiée.\n";
    } else if (changes.empty()) {
        out << "Rien à écrire : " << nomCite(chemin) << " n'est pas modifiée.\n";
    } else {
        const std::optional<SommeGardee> somme = surFichier(chemin, [&] {
            return rom.fichier.enregistrerFiches(formats::fichesAEcrire(lue.fonte, debut), changes,
                                                 sommeAGarder(systeme));
        });
        garderSomme(out, err, chemin, systeme, false, somme);
        out << nomCite(chemin) << " enregistrée.\n";
    }
    return 0;
}

int comparer(const Arguments& a, std::ostream& out, std::ostream& err) {
    if (a.sortie) {
        if (extension(*a.sortie) != ".png") throw ErreurUsage("--output : le fichier doit finir par .png");
        verifierCible(*a.sortie, a.force);
    } else if (a.force) {
        throw ErreurUsage("--force ne s'applique à diff qu'avec --output");
    }
    RomChargee rom[2];
    Chargeur chargeur(a, err);
    chargeur.charger(a.fichiers[0], Acces::Lecture, rom[0]);
    chargeur.charger(a.fichiers[1], Acces::Lecture, rom[1]);
    avertirRegions(rom[0], err);
    avertirRegions(rom[1], err);

    // Every size, the small font only where both ROMs have one (unless
    // --size 1 asks for it, which then must be found).
    std::vector<int> tailles = {2, 3};
    if (a.taille) {
        tailles = {*a.taille};
    } else {
        const bool petites[2] = {trouverPetite(a, rom[0]).has_value(), trouverPetite(a, rom[1]).has_value()};
        if (petites[0] && petites[1]) tailles.insert(tailles.begin(), 1);
        for (int i = 0; i < 2; ++i)
            if (petites[i] != petites[1 - i] && petites[1 - i])
                out << "Police de " << nomTaille(1) << " : introuvable dans " << nomCite(a.fichiers[std::size_t(i)])
                    << ", pas comparée\n";
    }
    std::vector<std::pair<formats::Fonte, formats::Fonte>> paires;
    bool differentes = false;
    for (const int taille : tailles) {
        paires.emplace_back(policeDeRom(a, rom[0], taille, out, err), policeDeRom(a, rom[1], taille, out, err));
        const std::vector<int> codes = formats::differences(paires.back().first, paires.back().second);
        differentes = differentes || !codes.empty();
        out << "Police de " << nomTaille(taille) << " : ";
        if (codes.empty())
            out << "aucune différence\n";
        else
            out << codes.size() << " glyphe" << (codes.size() > 1 ? "s diffèrent" : " diffère") << " : "
                << listeCodes(codes) << '\n';
    }
    if (a.sortie) {
        const std::string png = surFichier(*a.sortie, [&] {
            return formats::plancheDifferences(a.fichiers[0], a.fichiers[1], paires, formats::kEchelleDefaut);
        });
        ecrireAtomiquement(*a.sortie, png, a.force);
        out << "Planches comparées dans " << nomCite(*a.sortie) << '\n';
    }
    return differentes ? 1 : 0;
}

} // namespace kelvane::cli
