// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/conversion.h"

#include "cli/commandes.h"
#include "cli/erreurs.h"
#include "cli/fichiers.h"
#include "core/geometrie.h"
#include "formats/bdf.h"
#include "formats/lecture_freetype.h"
#include "formats/planche.h"
#include "formats/texte.h"
#include "platform/utf8.h"

namespace kelvane::cli {

namespace {

// Desktop bitmap fonts, read through FreeType.
bool estBitmapX11(const std::string& ext) {
    return ext == ".bdf" || ext == ".bdf.gz" || ext == ".pcf" || ext == ".pcf.gz" || ext == ".otb";
}

// Quoted whole, its control characters shown as '?': it is what the user typed.
std::string nomExtension(const std::string& ext) {
    return ext.empty() ? "sans extension" : citation(ext, std::string::npos);
}

} // namespace

std::string nomTaille(int taille) {
    return "taille " + std::to_string(taille) + " (" + (taille == 1 ? "petite, " : "")
           + formats::forme(taille).libelle() + ")";
}

void verifierExport(const std::string& ext, const Arguments& a) {
    if (ext != ".txt" && ext != ".png" && ext != ".bdf")
        throw ErreurUsage("export : format de fichier inconnu (" + nomExtension(ext) + ") : .txt, .png ou .bdf");
    if (a.echelle && ext != ".png") throw ErreurUsage("--scale ne s'applique qu'à un export .png");
    if (a.codes && ext != ".bdf") throw ErreurUsage("--codes ne s'applique qu'à un fichier .bdf ou .pcf");
}

void verifierImport(const std::string& ext, const Arguments& a) {
    if (ext != ".txt" && ext != ".png" && !estBitmapX11(ext))
        throw ErreurUsage("import : format de fichier inconnu (" + nomExtension(ext)
                          + ") : .txt, .png, .bdf, .bdf.gz, .pcf, .pcf.gz ou .otb");
    if (a.rogner && !estBitmapX11(ext)) throw ErreurUsage("--crop ne s'applique qu'à un fichier .bdf, .pcf ou .otb");
    if (a.codes && !estBitmapX11(ext)) throw ErreurUsage("--codes ne s'applique qu'à un fichier .bdf, .pcf ou .otb");
}

bool estFichierPolice(const std::string& ext) { return ext == ".txt" || ext == ".png" || estBitmapX11(ext); }

std::string formatFichier(const Arguments& a, const std::string& chemin) {
    if (a.format) return *a.format;
    return chemin == kFlux ? ".txt" : extension(chemin);
}

std::size_t limiteLecture(const std::string& ext) {
    return estBitmapX11(ext) ? formats::kOctetsMaxBitmap : kLimiteLecture;
}

std::string ecrireFonte(const std::string& ext, const formats::Fonte& fonte, const Arguments& a) {
    if (ext == ".txt") return formats::ecrireTexte(fonte);
    if (ext == ".bdf")
        return formats::ecrireBdf(fonte, a.codes ? formats::Numerotation::Codes : formats::Numerotation::Unicode);
    return formats::ecrirePlanche(fonte, a.echelle.value_or(formats::kEchelleDefaut));
}

FonteLue lireFonte(const std::string& ext, std::string_view octets, const Arguments& a) {
    if (estBitmapX11(ext)) {
        formats::LectureBitmap lu = formats::lireBdfPcf(
            octets, a.taille.value_or(0), a.rogner, a.codes ? formats::Codage::ParNumeros : formats::Codage::SelonJeu);
        FonteLue lue;
        lue.fonte = std::move(lu.fonte);
        lue.horsPlage = lu.horsPlage;
        lue.sansCode = lu.sansCode;
        lue.rognes = std::move(lu.rognes);
        lue.parCaracteres = true;
        return lue;
    }
    FonteLue lu;
    if (ext == ".txt") {
        lu.fonte = formats::lireTexte(octets);
    } else {
        formats::PlancheLue planche = formats::lirePlancheEtCaseZero(octets);
        lu.fonte = std::move(planche.fonte);
        lu.caseZeroDessinee = planche.caseZeroDessinee;
    }
    // Text and sheets carry their size; --size may only confirm it.
    if (a.taille && *a.taille != lu.fonte.taille)
        throw formats::ErreurFormat("police de " + nomTaille(lu.fonte.taille) + ", pas de " + nomTaille(*a.taille)
                                    + " comme le demande --size");
    return lu;
}

std::string ligneRognes(const FonteLue& lue) {
    if (lue.rognes.empty()) return "";
    const std::size_t n = lue.rognes.size();
    return "--crop : " + std::to_string(n) + (n > 1 ? " glyphes rognés" : " glyphe rogné")
           + " (pixels hors de la case perdus) : " + listeCodes(lue.rognes) + "\n";
}

} // namespace kelvane::cli
