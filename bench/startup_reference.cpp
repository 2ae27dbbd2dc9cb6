// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up reference: a plain application with one empty window of the given
// outer size ("WIDTHxHEIGHT", the main window's), ended as soon as it has been
// painted once, writing the moment it was on its output, as the start-up probe
// does. Exit status 0 when the paint happened, 1 when it never came, 2 on a
// bad argument.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "first_paint.h"

int main(int argc, char** argv) {
    int largeur = 0, hauteur = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &largeur, &hauteur) != 2 || largeur <= 0 || hauteur <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT\n", argc > 0 ? argv[0] : "kelvane_startup_reference");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(largeur, hauteur);
    PremierePeinture fin([] { QCoreApplication::exit(0); });
    fenetre.installEventFilter(&fin);
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    fenetre.show();
    app.exec();
    return fin.peint() ? 0 : 1;
}
