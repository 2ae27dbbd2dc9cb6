// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up probe: starts exactly as the program does (initialisation, the main
// window, the hidden about window, the event loop) and ends the run as soon as
// the main window's client area has been painted once, writing the moment it
// was on its output. Timed from outside by the benchmark, it is the start-up a
// user waits for. Exit status 0 when the paint happened, 1 when it never came.
#include <QCoreApplication>
#include <QTimer>

#include "first_paint.h"
#include "platform/forms/application.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

using kelvane::forms::Application;

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    Application->CreateForm(Kelvane);
    Application->CreateForm(apropos);
    PremierePeinture fin([] { Application->Terminate(); });
    Kelvane->client()->installEventFilter(&fin);
    // A window that never paints must not hang the benchmark.
    QTimer::singleShot(10000, QCoreApplication::instance(), [] { Application->Terminate(); });
    Application->Run();
    return fin.peint() ? 0 : 1;
}
