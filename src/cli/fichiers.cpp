// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/fichiers.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/erreurs.h"
#include "platform/appels_systeme.h"
#include "platform/ascii.h"
#include "platform/fichier_entier.h"
#include "platform/ioerror.h"

namespace kelvane::cli {

namespace {

// Reads whole files and standard input under a size limit, and writes files so that a failure
// leaves the old content in place. ecrireAtomiquement checks the target, follows its links, fills
// a Temporaire beside it, then renames it; the Temporaire's destructor cleans up whichever step
// throws. System failures pass through echec, which throws with a reason refined by raisonEchec,
// so errno must be read before another call can change it.
[[noreturn]] void echec(const std::string& chemin, int err) {
    throw ErreurFichier(chemin, raisonEchec(chemin, ioErrorMessage(ioCodeFromErrno(err, chemin)), err));
}

// "police.bdf" gives ".", "/police.bdf" gives "/", and "/a/police.bdf" gives "/a", so the result
// can always be joined to a name.
std::string dossierDe(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    if (barre == std::string::npos) return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

std::string nomDe(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The mode a new file gets: the existing file's, else 0666 less the umask.
mode_t modeVoulu(const struct stat* existant) {
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    if (existant) return existant->st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    // With a mask of 022 this gives 0644.
    return 0666 & ~masque;
}

// The file `chemin` names once its symbolic links are followed, so that a
// link is written through rather than replaced by a file of its own. A
// dangling link names the file it would point to.
std::string cibleDesLiens(const std::string& chemin) {
    std::string p = chemin;
    for (int sauts = 0; sauts < 40; ++sauts) { // the kernel's own limit
        struct stat st {};
        // A missing name ends the walk like an ordinary file does, which is how a dangling link
        // yields its target.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string lien(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), lien.data(), lien.size());
        if (n < 0) echec(chemin, errno);
        // readlink adds no terminator; the count it returns is the only mark of the end.
        lien.resize(std::size_t(n));
        // A relative target is resolved from the folder of the link, not from the working
        // directory: "/a/b" holding "c" leads to "/a/c".
        p = lien.starts_with('/') ? lien : dossierDe(p) + "/" + lien;
    }
    echec(chemin, ELOOP);
}

// rename(), or, without `remplacer`, a rename that fails with EEXIST when
// the name was taken meanwhile (a hard link where the file system cannot
// rename so). The source is gone when this returns true.
bool renommer(const std::string& de, const std::string& vers, bool remplacer) {
    const AppelsSysteme& sys = appelsEnCours();
    if (remplacer) return sys.renommer(de.c_str(), vers.c_str()) == 0;
    if (sys.renommerSansRemplacer(de.c_str(), vers.c_str()) == 0) return true;
    // These two errors mean that the exclusive rename is not supported here. Others, EEXIST
    // included, go back to the caller through errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (sys.lier(de.c_str(), vers.c_str()) != 0) return false;
    sys.supprimer(de.c_str());
    return true;
}

} // namespace

std::string raisonEchec(const std::string& fichier, const std::string& message, int systeme) {
    // Tested before the stat, which would succeed on an existing file and hide this reason.
    if (systeme == EROFS) return "système de fichiers en lecture seule";
    struct stat st {};
    if (::stat(fichier.c_str(), &st) == 0) {
        const std::string pasOrdinaire = raisonPasOrdinaire(st.st_mode);
        return pasOrdinaire.empty() ? message : pasOrdinaire;
    }
    // errno now comes from the stat above, no longer from the failure being explained, which is in
    // `systeme`.
    if (errno != ENOENT) return message;
    const std::string dossier = dossierDe(fichier);
    if (::stat(dossier.c_str(), &st) != 0 && errno == ENOENT) return "dossier introuvable : " + nomCite(dossier);
    return message;
}

Temporaire::~Temporaire() {
    if (fd >= 0) appelsEnCours().fermer(fd);
    // An empty path means that no file was created, so there is nothing to remove.
    if (!garde && !chemin.empty()) appelsEnCours().supprimer(chemin.c_str());
}

void toutEcrire(int fd, std::string_view octets, const std::string& chemin) {
    while (!octets.empty()) {
        const ssize_t n = appelsEnCours().ecrire(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would loop forever, so it is reported as a full
        // disk.
        if (n <= 0) echec(chemin, n < 0 ? errno : ENOSPC);
        octets.remove_prefix(std::size_t(n));
    }
}

std::string lireEntier(const std::string& chemin, std::size_t limite) {
    return surFichier(chemin, [&] { return lireFichierEntier(chemin, limite); });
}

std::string lireEntreeStandard(std::size_t limite) {
    return surFichier(Designation::entreeStandard(), [&] {
        struct stat st {};
        if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > limite)
            throw ErreurFichierEntier::tropGrand(std::uint64_t(st.st_size), limite);
        std::string texte;
        char bloc[65536];
        // The last, short block makes read fail but still leaves its bytes in gcount: 70000 bytes
        // come as 65536, then 4464.
        while (std::cin.read(bloc, sizeof bloc) || std::cin.gcount() > 0) {
            texte.append(bloc, std::size_t(std::cin.gcount()));
            // Checked after each block, so the text passes the limit by less than one block before
            // the throw.
            if (texte.size() > limite) throw ErreurFichierEntier::fluxTropLong(limite);
        }
        // Reaching the end sets eofbit and failbit only; badbit marks a real read error.
        if (std::cin.bad()) throw EInOutError(iocode::DeviceFault);
        return texte;
    });
}

void verifierCible(const std::string& chemin, bool remplacer, const char* siExiste) {
    struct stat st {};
    // A path that cannot be examined passes here; creating the temporary file then reports what is
    // wrong.
    if (::stat(chemin.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) throw ErreurFichier(chemin, raisonPasOrdinaire(st.st_mode));
    if (!remplacer) throw ErreurFichier(chemin, siExiste);
    if (!S_ISREG(st.st_mode)) throw ErreurFichier(chemin, raisonPasOrdinaire(st.st_mode));
}

void ecrireAtomiquement(const std::string& chemin, std::string_view octets, bool remplacer, const char* siExiste) {
    verifierCible(chemin, remplacer, siExiste);
    const std::string vrai = cibleDesLiens(chemin); // messages still name `chemin`
    struct stat st {};
    const bool existe = ::stat(vrai.c_str(), &st) == 0;

    const AppelsSysteme& sys = appelsEnCours();
    Temporaire tmp;
    // Placed in the folder of the real target because rename cannot cross file systems. The final
    // X's are a template filled in place, so tmp.chemin then holds the actual name.
    tmp.chemin = dossierDe(vrai) + "/." + nomDe(vrai) + ".kelvane-XXXXXX";
    tmp.fd = sys.creerTemporaire(tmp.chemin.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        const int err = errno;
        // Nothing was created, so the destructor must not try to remove the template name.
        tmp.chemin.clear();
        echec(chemin, err);
    }
    toutEcrire(tmp.fd, octets, chemin);
    // The mode is set and the data flushed to disk before the rename, so the final name never
    // points to content still waiting to be written.
    if (sys.changerMode(tmp.fd, modeVoulu(existe ? &st : nullptr)) != 0 || sys.synchroniser(tmp.fd) != 0)
        echec(chemin, errno);
    const int fd = tmp.fd;
    // Released before closing, so that the destructor does not close the descriptor a second time
    // when this close fails.
    tmp.fd = -1;
    if (sys.fermer(fd) != 0) echec(chemin, errno);
    // Without --force the name must still be free at the last moment.
    if (!renommer(tmp.chemin, vrai, remplacer)) {
        if (errno == EEXIST) throw ErreurFichier(chemin, siExiste);
        echec(chemin, errno);
    }
    // The temporary name no longer exists, and the destructor must leave it alone.
    tmp.garde = true;
}

std::string extension(const std::string& chemin) {
    const std::string nom = enMinusculesAscii(nomDe(chemin));
    // The longer name is required so that something precedes the pair: "a.pcf.gz" gives ".pcf.gz",
    // while a file named just ".pcf.gz" falls through to ".gz".
    for (const std::string composee : {".pcf.gz", ".bdf.gz"})
        if (nom.size() > 7 && nom.compare(nom.size() - 7, 7, composee) == 0) return composee;
    const std::size_t point = nom.find_last_of('.');
    // A leading dot alone marks a hidden file, not an extension.
    return point == std::string::npos || point == 0 ? std::string() : nom.substr(point);
}

} // namespace kelvane::cli
