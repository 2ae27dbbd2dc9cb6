// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane_icones DOSSIER NOM TAILLE...: writes the application's star, drawn
// by the very code that makes the window icon, as DOSSIER/NxN/apps/NOM.png
// for each size: the freedesktop icon theme layout, ready to install.
// Run at build time, without a display (QT_QPA_PLATFORM=offscreen).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/images.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("Utilisation : kelvane_icones DOSSIER NOM TAILLE...\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool nombre = false;
        const int cote = QByteArray(argv[i]).toInt(&nombre);
        if (!nombre || cote < 1) {
            std::fprintf(stderr, "kelvane_icones : taille incorrecte « %s »\n", argv[i]);
            return 2;
        }
        const QString sousDossier = QStringLiteral("%1/%2x%2/apps").arg(dossier).arg(cote);
        const QString fichier = sousDossier + QLatin1Char('/') + nom + QStringLiteral(".png");
        if (!QDir().mkpath(sousDossier) || !images::etoile(cote).save(fichier, "PNG")) {
            std::fprintf(stderr, "kelvane_icones : impossible d'écrire « %s »\n", qPrintable(fichier));
            return 1;
        }
    }
    return 0;
}
