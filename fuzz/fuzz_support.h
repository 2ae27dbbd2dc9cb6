// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the fuzz targets share: a check that stops the run with a message, and
// a file held in memory that each input rewrites in place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Ends the run (a finding) when an invariant does not hold.
#define KELVANE_EXIGER(condition, quoi)                                                                                \
    do {                                                                                                               \
        if (!(condition)) kelvane::fuzz::echouer(__FILE__, __LINE__, #condition, quoi);                                \
    } while (0)

namespace kelvane::fuzz {

[[noreturn]] void echouer(const char* fichier, int ligne, const char* condition, std::string_view quoi);

// A file in memory (memfd) whose path ends in `nom`: a symbolic link, made once
// in a private folder, points at /proc/self/fd/<its descriptor>. Inputs are
// given to the code under test through it, never as a new file on the disk.
class FichierMemoire {
public:
    explicit FichierMemoire(const std::string& nom);
    ~FichierMemoire();
    FichierMemoire(const FichierMemoire&) = delete;
    FichierMemoire& operator=(const FichierMemoire&) = delete;

    const std::string& chemin() const noexcept { return chemin_; }
    void remplacer(std::string_view octets); // the whole content, in place
    std::string contenu() const;
    void tronquer(std::size_t longueur);

private:
    int fd_ = -1;
    std::string dossier_;
    std::string chemin_;
};

// Reads an input field by field; past its end, every field is zero or empty.
class Lecteur {
public:
    explicit Lecteur(std::string_view o) : o_(o) {}
    std::uint8_t octet() {
        if (o_.empty()) return 0;
        const auto b = std::uint8_t(o_[0]);
        o_.remove_prefix(1);
        return b;
    }
    // Little-endian. The two reads are sequenced: the operands of | are not.
    std::uint16_t mot() {
        const std::uint8_t bas = octet();
        return std::uint16_t(bas | octet() << 8);
    }
    std::string_view bloc(std::size_t n) {
        const std::string_view b = o_.substr(0, n);
        o_.remove_prefix(b.size());
        return b;
    }
    std::string_view reste() const { return o_; }

private:
    std::string_view o_;
};

} // namespace kelvane::fuzz
