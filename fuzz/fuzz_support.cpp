// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz_support.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace kelvane::fuzz {

namespace {

void exiger(bool ok, const char* quoi) {
    if (!ok) throw std::runtime_error(std::string(quoi) + ": " + std::to_string(errno));
}

constexpr std::string_view kPrefixe = "kelvane-fuzz-";

// A run that aborts (a finding) cannot remove its folder: the next run
// removes those whose process is gone. The folder's name holds the process id.
void retirerRestes(const std::string& base) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
        const std::string nom = e.path().filename().string();
        if (nom.rfind(kPrefixe, 0) != 0) continue;
        const long pid = std::strtol(nom.c_str() + kPrefixe.size(), nullptr, 10);
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
    }
}

// /dev/shm when there is one: even the link stays off the disk.
std::string dossierPrive() {
    const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    retirerRestes(base);
    std::string modele = base + "/" + std::string(kPrefixe) + std::to_string(::getpid()) + "-XXXXXX";
    exiger(::mkdtemp(modele.data()) != nullptr, "mkdtemp");
    return modele;
}

} // namespace

void echouer(const char* fichier, int ligne, const char* condition, std::string_view quoi) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%.*s)\n", fichier, ligne, condition, int(quoi.size()),
                 quoi.data());
    std::abort();
}

FichierMemoire::FichierMemoire(const std::string& nom) {
    fd_ = ::memfd_create(nom.c_str(), MFD_CLOEXEC);
    exiger(fd_ >= 0, "memfd_create");
    dossier_ = dossierPrive();
    chemin_ = dossier_ + "/" + nom;
    exiger(::symlink(("/proc/self/fd/" + std::to_string(fd_)).c_str(), chemin_.c_str()) == 0, "symlink");
}

FichierMemoire::~FichierMemoire() {
    ::unlink(chemin_.c_str());
    ::rmdir(dossier_.c_str());
    ::close(fd_);
}

void FichierMemoire::remplacer(std::string_view octets) {
    exiger(::ftruncate(fd_, 0) == 0, "ftruncate");
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::pwrite(fd_, octets.data() + fait, octets.size() - fait, off_t(fait));
        exiger(n > 0, "pwrite");
        fait += std::size_t(n);
    }
}

std::string FichierMemoire::contenu() const {
    std::string o;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::pread(fd_, tampon, sizeof tampon, off_t(o.size()));
        exiger(n >= 0, "pread");
        if (n == 0) return o;
        o.append(tampon, std::size_t(n));
    }
}

void FichierMemoire::tronquer(std::size_t longueur) { exiger(::ftruncate(fd_, off_t(longueur)) == 0, "ftruncate"); }

} // namespace kelvane::fuzz
