// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/images.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace images {

namespace {

using Dessin = std::array<const char*, 16>;

// One character per pixel; '.' is transparent.
QPixmap depuisDessin(const Dessin& lignes) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y) {
        const char* ligne = lignes[static_cast<std::size_t>(y)];
        for (int x = 0; x < 16 && ligne[x]; ++x) {
            QColor c;
            switch (ligne[x]) {
            case 'k':
                c = QColor(0, 0, 0);
                break;
            case 'b':
                c = QColor(0, 0, 255);
                break;
            case 'n':
                c = QColor(0, 0, 128);
                break;
            case 'y':
                c = QColor(255, 255, 0);
                break;
            case 'd':
                c = QColor(128, 128, 0);
                break;
            case 'w':
                c = QColor(255, 255, 255);
                break;
            case 'g':
                c = QColor(192, 192, 192);
                break;
            case 'G':
                c = QColor(0, 128, 0);
                break;
            case 'r':
                c = QColor(255, 0, 0);
                break;
            case 'R':
                c = QColor(128, 0, 0);
                break;
            case 'h':
                c = QColor(128, 128, 128);
                break;
            default:
                continue;
            }
            img.setPixelColor(x, y, c);
        }
    }
    return QPixmap::fromImage(img);
}

// The star and the icon are asked for by both windows, each time they are
// made: drawn once per application object and dropped with it (a pixmap must
// not outlive the toolkit's application). Without one, nothing is kept.
struct Memoire {
    std::map<int, QPixmap> etoiles;
    std::optional<QIcon> icone;
};

Memoire* memoire() {
    // Never destroyed: the application object may end after the static
    // destructors have run, and it empties the store as it ends.
    static Memoire* const m = new Memoire;
    static bool inscrite = false;
    if (!QCoreApplication::instance()) return nullptr;
    if (!inscrite) {
        qAddPostRoutine([] {
            *m = Memoire{};
            inscrite = false;
        });
        inscrite = true;
    }
    return m;
}

QPixmap dessinerEtoile(int cote) {
    QImage img(cote, cote, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = cote / 2.0;
    const double grand = cote / 2.0 - 0.5;
    const double petit = cote * 0.14;
    QPainterPath chemin;
    for (int i = 0; i < 8; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 4;
        const double r = (i % 2 == 0) ? grand : petit;
        const QPointF pt(c + r * std::cos(angle), c + r * std::sin(angle));
        if (i == 0)
            chemin.moveTo(pt);
        else
            chemin.lineTo(pt);
    }
    chemin.closeSubpath();
    QRadialGradient degrade(QPointF(c, c), grand);
    degrade.setColorAt(0.0, QColor(255, 255, 96));
    degrade.setColorAt(0.35, QColor(255, 240, 0));
    degrade.setColorAt(1.0, QColor(230, 180, 0));
    p.setBrush(degrade);
    p.setPen(QPen(QColor(150, 100, 0), cote >= 24 ? 1.2 : 0.8));
    p.drawPath(chemin);
    return QPixmap::fromImage(img);
}

} // namespace

QPixmap etoile(int cote) {
    Memoire* m = memoire();
    if (!m) return dessinerEtoile(cote);
    auto it = m->etoiles.find(cote);
    if (it == m->etoiles.end()) it = m->etoiles.emplace(cote, dessinerEtoile(cote)).first;
    return it->second;
}

QIcon iconeApplication() {
    Memoire* m = memoire();
    if (m && m->icone) return *m->icone;
    QIcon icone;
    icone.addPixmap(etoile(16));
    icone.addPixmap(etoile(32));
    if (m) m->icone = icone;
    return icone;
}

QPixmap moins() {
    return depuisDessin({
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".nnnnnnnnnnnnnn.",
        ".nbbbbbbbbbbbbn.",
        ".nbbbbbbbbbbbbn.",
        ".nnnnnnnnnnnnnn.",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    });
}

QPixmap plus() {
    return depuisDessin({
        "................",
        "......nnnn......",
        "......nbbn......",
        "......nbbn......",
        "......nbbn......",
        "......nbbn......",
        ".nnnnnnbbnnnnnn.",
        ".nbbbbbbbbbbbbn.",
        ".nbbbbbbbbbbbbn.",
        ".nnnnnnbbnnnnnn.",
        "......nbbn......",
        "......nbbn......",
        "......nbbn......",
        "......nbbn......",
        "......nnnn......",
        "................",
    });
}

QPixmap ouvrir() {
    return depuisDessin({
        "................",
        "..........kkk...",
        ".........k...k.k",
        "..............kk",
        ".kkk.........kkk",
        "kywyk...........",
        "kwyywkkkkkkk....",
        "kywyyyyyyyyk....",
        "kwyykkkkkkkkkkk.",
        "kyykdyydyydyydk.",
        "kwkdyydyydyydk..",
        "kykyydyydyydk...",
        "kkdyydyydyydk...",
        "kkkkkkkkkkkk....",
        "................",
        "................",
    });
}

QPixmap disquette() {
    return depuisDessin({
        "................",
        ".kkkggggggggkk..",
        ".kkkggggkkggkkk.",
        ".kkkggggkkggkkk.",
        ".kkkggggkkggkkk.",
        ".kkkggggggggkkk.",
        ".kkkkkkkkkkkkkk.",
        ".kkkkkkkkkkkkkk.",
        ".kkwwwwwwwwwwkk.",
        ".kkwwwwwwwwwwkk.",
        ".kkwhhhhhhhhwkk.",
        ".kkwwwwwwwwwwkk.",
        ".kkwhhhhhhhhwkk.",
        ".kkwwwwwwwwwwkk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    });
}

QPixmap croix() {
    return depuisDessin({
        "................",
        "................",
        "..RR........RR..",
        "..Rrr......rrR..",
        "...rrr....rrr...",
        "....rrr..rrr....",
        ".....rrrrrr.....",
        "......rrrr......",
        "......rrrr......",
        ".....rrrrrr.....",
        "....rrr..rrr....",
        "...rrr....rrr...",
        "..Rrr......rrR..",
        "..RR........RR..",
        "................",
        "................",
    });
}

QPixmap question() {
    return depuisDessin({
        "................",
        ".hhhhhhhhhhhhhh.",
        ".hwwwwwwwwwwwwh.",
        ".hwwwwGGGGwwwwh.",
        ".hwwwGGwwGGwwwh.",
        ".hwwwGGwwGGwwwh.",
        ".hwwwwwwwGGwwwh.",
        ".hwwwwwwGGwwwwh.",
        ".hwwwwwGGwwwwwh.",
        ".hwwwwwGGwwwwwh.",
        ".hwwwwwwwwwwwwh.",
        ".hwwwwwGGwwwwwh.",
        ".hwwwwwGGwwwwwh.",
        ".hwwwwwwwwwwwwh.",
        ".hhhhhhhhhhhhhh.",
        "................",
    });
}

} // namespace images
