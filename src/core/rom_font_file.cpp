// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rom_font_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/flash_file.h"
#include "platform/bytefile.h"
#include "platform/ioerror.h"
#include "platform/utf8.h"

namespace kelvane {

namespace {

// The two font regions of the file, in the order they are saved.
constexpr const GeometrieFonte& kRegion2 = geometrie(2);
constexpr const GeometrieFonte& kRegion3 = geometrie(3);

std::int32_t debutRegion(const Positions& pos, int taille) { return taille == 3 ? pos.po3 : pos.po2; }

// The region's bytes, one read per byte as the editor has always loaded.
void chargerRegion(ByteFile& rom, std::int32_t debut, const GeometrieFonte& r, Police& police,
                   std::vector<std::uint8_t>& octets) {
    octets.resize(std::size_t(r.octetsRegion()));
    rom.seek(debut);
    for (int g = 1; g <= kCaracteres; ++g)
        for (int ligne = 1; ligne <= r.octetsGlyphe(); ++ligne) {
            const std::uint8_t octet = rom.readByte();
            octets[std::size_t((g - 1) * r.octetsGlyphe() + ligne - 1)] = octet;
            decoderLigne(octet, police, r.taille, g, ligne, r.largeur);
        }
}

// A save never lengthens the file: a region that no longer fits (the file was
// shortened since it was loaded) fails before anything is written past the end.
void verifierPlace(const ByteFile& rom, std::int32_t debut, const GeometrieFonte& r) {
    if (std::int64_t{debut} + r.octetsRegion() > rom.size()) throw EInOutError(iocode::ReadPastEnd);
}

std::vector<std::uint8_t> lireRegion(ByteFile& rom, std::int32_t debut, const GeometrieFonte& r) {
    std::vector<std::uint8_t> octets(std::size_t(r.octetsRegion()));
    rom.seek(debut);
    rom.read(octets);
    return octets;
}

// One glyph's record: read, only the bits `masques` of its bytes replaced by
// those of `nouveaux`, written back.
void ecrireFiche(ByteFile& rom, std::int64_t position, int octets, const std::array<std::uint8_t, kLignes>& nouveaux,
                 const std::array<std::uint8_t, kLignes>& masques) {
    std::array<std::uint8_t, kLignes> fiche{};
    rom.seek(position);
    for (int i = 0; i < octets; ++i) fiche[std::size_t(i)] = rom.readByte();
    for (std::size_t i = 0; i < std::size_t(octets); ++i) fiche[i] = remplacerBits(fiche[i], nouveaux[i], masques[i]);
    rom.seek(position);
    for (int i = 0; i < octets; ++i) rom.writeByte(fiche[std::size_t(i)]);
}

// No writer writes where no font lies.
void verifierEmplacement(ByteFile& rom, const std::string& chemin, const Positions& pos) {
    if (const std::string refus = refusEcriture(lireFichierFlash(rom), pos); !refus.empty())
        throw ERegionInterdite(chemin, refus);
}

// One glyph's row bytes: read, only its column bits replaced, written back.
void ecrireGlyphe(ByteFile& rom, std::int32_t debut, const GeometrieFonte& r, const Police& police, int code) {
    std::array<std::uint8_t, kLignes> lignes{}, masques{};
    for (int ligne = 0; ligne < r.octetsGlyphe(); ++ligne) {
        lignes[std::size_t(ligne)] = encoderLigne(police, r.taille, code, ligne + 1, r.largeur);
        masques[std::size_t(ligne)] = r.masque();
    }
    ecrireFiche(rom, std::int64_t{debut} + std::int64_t{code - 1} * r.octetsGlyphe(), r.octetsGlyphe(), lignes,
                masques);
}

} // namespace

std::int32_t p(std::int32_t base, std::int32_t exp) {
    // Wrapping 32-bit product, so an overflowing power is defined; squaring
    // gives the same value as exp repeated multiplications.
    std::uint32_t resultat = 1;
    std::uint32_t b = static_cast<std::uint32_t>(base);
    for (std::int64_t e = exp; e > 0; e >>= 1) {
        if (e & 1) resultat *= b;
        b *= b;
    }
    return static_cast<std::int32_t>(resultat);
}

std::uint8_t encoderLigne(const Police& police, int taille, int car, int ligne, int colonnes) {
    std::int32_t somme = 0;
    for (int c = 1; c <= colonnes; ++c)
        if (police.lire(taille, car, ligne, c) != 0) somme += p(2, 7 - c);
    return static_cast<std::uint8_t>(somme);
}

void decoderLigne(std::uint8_t octet, Police& police, int taille, int car, int ligne, int colonnes) {
    for (int c = 1; c <= colonnes; ++c) police.ecrire(taille, car, ligne, c, (octet & p(2, 7 - c)) != 0 ? 1 : 0);
}

namespace {

// Where the last n characters of the name begin, counted as the user sees
// them, in UTF-8: the last bytes could cut a character in two. A byte that
// begins no valid character stands for a character of its own.
std::size_t debutDesDerniers(const std::string& chemin, std::size_t n) {
    std::vector<std::size_t> debuts; // where each character starts
    for (std::size_t i = 0; i < chemin.size(); i += std::max<std::size_t>(longueurUtf8(chemin, i), 1))
        debuts.push_back(i);
    return debuts.size() < n ? 0 : debuts[debuts.size() - n];
}

} // namespace

std::string sectionRom(const std::string& chemin) { return chemin.substr(debutDesDerniers(chemin, 3)); }

std::string nomAffiche(const std::string& chemin) {
    std::string base = chemin.substr(0, debutDesDerniers(chemin, 4));
    if (const std::size_t barre = base.rfind('/'); barre != std::string::npos) base.erase(0, barre + 1);
    return base + '.' + sectionRom(chemin);
}

ERomRemplacee::ERomRemplacee(const std::string& chemin, const std::string& raison)
    : ExceptionFichier(chemin, "", " n'est plus la rom ouverte : " + raison + " ; rien n'est écrit") {}

ERomModifiee::ERomModifiee(const std::string& chemin)
    : ExceptionFichier(chemin, "Le fichier ", " a été modifié par un autre programme depuis son ouverture") {}

ERegionInterdite::ERegionInterdite(const std::string& chemin, const std::string& refus)
    : ExceptionFichier(chemin, "", " : " + refus + " : rien n'est écrit") {}

void RomFontFile::Releve::noter(const Positions& pos, std::int64_t position, std::uint8_t octet) {
    // Overlapping regions, or a signature inside one, see the byte too.
    for (const int taille : {2, 3}) {
        const std::int64_t i = position - debutRegion(pos, taille);
        auto& region = regions[taille == 3 ? 1 : 0];
        if (i >= 0 && i < std::int64_t(region.size())) region[std::size_t(i)] = octet;
    }
    const std::int64_t i = position - positionSignature;
    if (positionSignature >= 0 && i >= 0 && i < std::int64_t(signature.size())) signature[std::size_t(i)] = octet;
}

void RomFontFile::charger(ByteFile& rom, Police& police) {
    releve_.longueur = rom.size();
    chargerRegion(rom, pos_.po2, kRegion2, police, releve_.regions[0]);
    chargerRegion(rom, pos_.po3, kRegion3, police, releve_.regions[1]);
    if (releve_.positionSignature >= 0) {
        rom.seek(releve_.positionSignature);
        releve_.signature = rom.readBlock4();
    }
    refus_ = kelvane::refusEcriture(lireFichierFlash(rom), pos_);
}

bool RomFontFile::ouvrirEtCharger(const ProfileFile& table, const std::string& chemin, Police& police, Acces acces) {
    const std::string section = sectionRom(chemin);
    chemin_ = chemin;
    ByteFile rom; // closes itself if anything below throws
    rom.open(chemin_, acces);
    if (!chercherVersion(table, section, rom, pos_, &entree_, &releve_.positionSignature)) {
        rom.close();
        return false;
    }
    charger(rom, police);
    rom.close();
    return true;
}

void RomFontFile::chargerAux(const std::string& chemin, const Positions& positions, Police& police, Acces acces) {
    chemin_ = chemin;
    pos_ = positions;
    entree_ = 0;
    releve_.positionSignature = -1;
    ByteFile rom;
    rom.open(chemin_, acces);
    charger(rom, police);
    rom.close();
}

void RomFontFile::verifierIdentite(ByteFile& rom) const {
    if (const std::int64_t longueur = rom.size(); longueur != releve_.longueur)
        throw ERomRemplacee(chemin_, "sa longueur est de " + std::to_string(longueur) + " octets, "
                                         + std::to_string(releve_.longueur) + " à l'ouverture");
    if (releve_.positionSignature < 0) return;
    rom.seek(releve_.positionSignature);
    if (rom.readBlock4() != releve_.signature) throw ERomRemplacee(chemin_, "sa signature n'est plus la même");
}

void RomFontFile::ecrireRegion(ByteFile& rom, int taille, const Police& police, const Progression& progression) {
    const GeometrieFonte& r = geometrie(taille);
    const std::int32_t debut = debutRegion(pos_, taille);
    const int premierPas = taille == 3 ? kCaracteres : 0;
    const std::vector<std::uint8_t>& surDisque = releve_.regions[taille == 3 ? 1 : 0];
    rom.seek(debut);
    verifierPlace(rom, debut, r); // the file may have shrunk since the first check

    std::array<std::uint8_t, kLignes> lignes{};
    for (int g = 1; g <= kCaracteres; ++g) {
        const std::size_t premier = std::size_t((g - 1) * r.octetsGlyphe());
        for (int ligne = 1; ligne <= r.octetsGlyphe(); ++ligne) {
            const std::uint8_t pixels = encoderLigne(police, r.taille, g, ligne, r.largeur);
            lignes[std::size_t(ligne - 1)] =
                remplacerBits(surDisque[premier + std::size_t(ligne - 1)], pixels, r.masque());
            if (progression.pas) progression.pas(premierPas + g);
        }
        // Every write of the glyph is attempted, then the group is checked.
        // A failed write moves nothing, so `ici` follows the file.
        int erreur = 0;
        std::int64_t ici = std::int64_t{debut} + std::int64_t(premier);
        for (int ligne = 0; ligne < r.octetsGlyphe(); ++ligne) {
            const int code = rom.tryWriteByte(lignes[std::size_t(ligne)]);
            if (code == 0) releve_.noter(pos_, ici++, lignes[std::size_t(ligne)]);
            if (erreur == 0) erreur = code;
        }
        if (erreur != 0) throw EInOutError(erreur);
    }
}

void RomFontFile::enregistrer(const Police& police, const Progression& progression, SiModifiee si) {
    ByteFile rom;
    rom.open(chemin_);
    rom.verrouillerEcriture();
    verifierIdentite(rom);
    // Both regions are checked first, so a shortened file is not left half saved.
    verifierPlace(rom, pos_.po2, kRegion2);
    verifierPlace(rom, pos_.po3, kRegion3);
    verifierEmplacement(rom, chemin_, pos_);
    std::array<std::vector<std::uint8_t>, 2> surDisque{lireRegion(rom, pos_.po2, kRegion2),
                                                       lireRegion(rom, pos_.po3, kRegion3)};
    if (surDisque != releve_.regions && si == SiModifiee::Refuser) throw ERomModifiee(chemin_);
    // From here the bits outside the glyphs come from the file as it is now.
    releve_.regions = std::move(surDisque);

    if (progression.debut) progression.debut(kProgressionMax);
    ecrireRegion(rom, 2, police, progression);
    ecrireRegion(rom, 3, police, progression);
    // Done means on the device: a device that fails now is reported as this
    // save's failure, and the end is not announced.
    rom.sync();
    if (progression.fin) progression.fin(0);
    rom.close();
}

void RomFontFile::enregistrerGlyphes(const Police& police, int taille, const std::vector<int>& codes) {
    const GeometrieFonte& r = geometrie(taille);
    const std::int32_t debut = debutRegion(pos_, taille);
    ByteFile rom;
    rom.open(chemin_);
    rom.verrouillerEcriture();
    verifierEmplacement(rom, chemin_, pos_);
    verifierPlace(rom, debut, r);
    for (const int code : codes)
        if (code >= 1 && code <= kCaracteres) ecrireGlyphe(rom, debut, r, police, code);
    rom.sync();
    rom.close();
}

} // namespace kelvane
