// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: kelvane [--help | --version] [ROM].
#include "app/lancement.h"

int main(int argc, char** argv) { return kelvane::app::lancer(argc, argv); }
