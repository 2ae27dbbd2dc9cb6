// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvane-font: the command-line companion of the editor.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commandes.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kelvane::cli::executer(args, std::cout, std::cerr);
}
