// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ioerror.h"

#include <cerrno>
#include <sys/stat.h>

namespace kelvane {

std::string ioErrorMessage(int code) {
    switch (code) {
    case iocode::FileNotFound:
        return "Fichier introuvable";
    case iocode::PathNotFound:
        return "Nom de fichier incorrect";
    case iocode::TooManyOpenFiles:
        return "Trop de fichiers ouverts";
    case iocode::AccessDenied:
        return "Accès au fichier refusé";
    case iocode::ReadPastEnd:
        return "Lecture au-delà de la fin de fichier";
    case iocode::DiskFull:
        return "Disque plein";
    case iocode::InvalidNumericInput:
        return "Saisie numérique incorrecte";
    case iocode::DeviceFault:
        return "Erreur de lecture ou d'écriture sur le périphérique";
    default:
        break;
    }
    std::string m = "Erreur E/S " + std::to_string(code);
    // The kernel's error numbers all lie below 4096.
    if (code > iocode::SystemBase && code < iocode::SystemBase + 4096)
        m += " (erreur système " + std::to_string(code - iocode::SystemBase) + ")";
    return m;
}

EInOutError::EInOutError(int code) : Exception(ioErrorMessage(code)), code_(code) {}

EInOutError EInOutError::depuisErrno(int err, const std::string& path) {
    EInOutError e(ioCodeFromErrno(err, path));
    e.errno_ = err;
    return e;
}

namespace {

// True when the folder that should hold `path` exists. A path without a
// slash lives in the current folder, which always counts as present.
bool dossierParentExiste(const std::string& path) {
    std::string::size_type fin = path.find_last_of('/');
    if (fin == std::string::npos) return true;
    while (fin > 0 && path[fin - 1] == '/') --fin; // "a//b" names folder "a"
    if (fin == 0) return true;                     // the root
    struct stat st {};
    return ::stat(path.substr(0, fin).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int ioCodeFromErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        if (path.empty()) return iocode::PathNotFound;
        return dossierParentExiste(path) ? iocode::FileNotFound : iocode::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return iocode::PathNotFound;
    case EMFILE:
    case ENFILE:
        return iocode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return iocode::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return iocode::DiskFull;
    case EIO:
        return iocode::DeviceFault;
    default:
        return iocode::SystemBase + err;
    }
}

} // namespace kelvane
