// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/conversion.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "cli/erreurs.h"
#include "formats/bdf.h"
#include "formats/lecture_freetype.h"
#include "formats/planche.h"
#include "formats/texte.h"

namespace kelvane::cli {

namespace {

bool estBitmapX11(const std::string& ext) { return ext == ".bdf" || ext == ".pcf" || ext == ".pcf.gz"; }

std::string nomExtension(const std::string& ext) { return ext.empty() ? "sans extension" : "« " + ext + " »"; }

// libpng prints its complaints about a damaged PNG straight to standard
// error, and Qt its warnings; the command's own line says what is wrong, so
// standard error is closed to them while a sheet is read.
class SansErreurStandard {
public:
    SansErreurStandard() {
        std::fflush(stderr);
        sauve_ = ::dup(STDERR_FILENO);
        const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sauve_ >= 0 && nul >= 0) ::dup2(nul, STDERR_FILENO);
        if (nul >= 0) ::close(nul);
    }
    ~SansErreurStandard() {
        std::fflush(stderr);
        if (sauve_ < 0) return;
        ::dup2(sauve_, STDERR_FILENO);
        ::close(sauve_);
    }
    SansErreurStandard(const SansErreurStandard&) = delete;
    SansErreurStandard& operator=(const SansErreurStandard&) = delete;

private:
    int sauve_ = -1;
};

formats::Fonte lirePlancheEnSilence(std::string_view octets) {
    const SansErreurStandard silence;
    return formats::lirePlanche(octets);
}

} // namespace

std::string nomTaille(int taille) {
    return taille == 3 ? "taille 3 (7 × 10)" : "taille 2 (5 × 8)";
}

void verifierExport(const std::string& ext, const Arguments& a) {
    if (ext != ".txt" && ext != ".png" && ext != ".bdf")
        throw ErreurUsage("export : format de fichier inconnu (" + nomExtension(ext)
                          + ") : .txt, .png ou .bdf");
    if (a.echelle && ext != ".png") throw ErreurUsage("--scale ne s'applique qu'à un export .png");
}

void verifierImport(const std::string& ext, const Arguments& a) {
    if (ext != ".txt" && ext != ".png" && !estBitmapX11(ext))
        throw ErreurUsage("import : format de fichier inconnu (" + nomExtension(ext)
                          + ") : .txt, .png, .bdf, .pcf ou .pcf.gz");
    if (a.rogner && !estBitmapX11(ext)) throw ErreurUsage("--crop ne s'applique qu'à un fichier .bdf ou .pcf");
}

std::string ecrireFonte(const std::string& ext, const formats::Fonte& fonte, const Arguments& a) {
    if (ext == ".txt") return formats::ecrireTexte(fonte);
    if (ext == ".bdf") return formats::ecrireBdf(fonte);
    return formats::ecrirePlanche(fonte, a.echelle.value_or(formats::kEchelleDefaut));
}

FonteLue lireFonte(const std::string& ext, std::string_view octets, const Arguments& a) {
    if (estBitmapX11(ext)) {
        formats::LectureBitmap lu = formats::lireBdfPcf(octets, a.tailleOuDefaut(), a.rogner);
        return {std::move(lu.fonte), lu.horsPlage};
    }
    FonteLue lu{ext == ".txt" ? formats::lireTexte(octets) : lirePlancheEnSilence(octets), 0};
    // Text and sheets carry their size; --size may only confirm it.
    if (a.taille && *a.taille != lu.fonte.taille)
        throw formats::ErreurFormat("police de " + nomTaille(lu.fonte.taille) + ", pas de "
                                    + nomTaille(*a.taille) + " comme le demande --size");
    return lu;
}

} // namespace kelvane::cli
