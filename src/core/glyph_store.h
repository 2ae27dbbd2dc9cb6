// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph store: every pixel of the three size planes, and the small
// editing state that says what is on screen.
#include <array>
#include <cstdint>

namespace kelvane {

inline constexpr int kTailles = 3;
inline constexpr int kCaracteres = 255;
inline constexpr int kLignes = 10;
inline constexpr int kColonnes = 8;

// Width x height in use for sizes 1, 2, 3: 8 x 10, 5 x 8, 7 x 10.
struct Dimensions {
    std::int32_t largeur;
    std::int32_t hauteur;
};
Dimensions dimensionsTaille(int taille); // taille in 1..3

// Pixels indexed (taille 1..3, caractere 1..255, ligne 1..10, colonne 1..8),
// one byte each, 0 = off, 1 = on; dense in that order (61,200 bytes).
// Indices are trusted: callers keep them in range.
class Police {
public:
    static constexpr std::size_t kOctets = std::size_t{kTailles} * kCaracteres * kLignes * kColonnes;

    std::uint8_t lire(int taille, int car, int ligne, int colonne) const {
        return px_[index(taille, car, ligne, colonne)];
    }
    void ecrire(int taille, int car, int ligne, int colonne, std::uint8_t v) {
        px_[index(taille, car, ligne, colonne)] = v;
    }
    const std::array<std::uint8_t, kOctets>& octets() const noexcept { return px_; }

    static std::size_t index(int taille, int car, int ligne, int colonne) {
        return ((std::size_t(taille - 1) * kCaracteres + std::size_t(car - 1)) * kLignes + std::size_t(ligne - 1))
                   * kColonnes
               + std::size_t(colonne - 1);
    }

private:
    std::array<std::uint8_t, kOctets> px_{};
};

// The store and the editing state of one run; all zero at start.
struct EtatPolice {
    Police police;
    std::uint8_t numcar = 0;  // current character, 1..255 once started
    std::uint8_t taille = 0;  // current size, 1..3 once started
    std::int32_t largeur = 0; // active width for taille
    std::int32_t hauteur = 0; // active height for taille
    std::uint8_t modifie = 0; // 1: pixels edited since load or save

    // taille := s and (largeur, hauteur) from the size table; s in 1..3.
    void choisirTaille(int s);
};

} // namespace kelvane
