// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Ends a program without running the event loop, after what its argument
// says: "initialise" (the application initialised only), "fenetres" (the two
// windows created too), "affichees" (the main window shown and painted).
// Run by the window tests, which expect it to exit with status 0.
#include <QCoreApplication>
#include <cstring>

#include "platform/forms/application.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

int main(int argc, char** argv) {
    using kelvane::forms::Application;
    const char* quoi = argc > 1 ? argv[1] : "initialise";
    Application->Initialize(argc, argv);
    if (std::strcmp(quoi, "initialise") == 0) return 0;
    Application->CreateForm(Kelvane);
    Application->CreateForm(apropos);
    if (std::strcmp(quoi, "fenetres") == 0) return 0;
    Kelvane->show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return std::strcmp(quoi, "affichees") == 0 ? 0 : 2;
}
