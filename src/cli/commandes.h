// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The commands of kelvane-font, one function each. They write their report
// to `out` and their warnings ("Attention : …") to `err`, return their exit
// status when they succeed, and throw ErreurUsage / ErreurFichier on failure.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "platform/inttext.h" // hex, milliers

namespace kelvane::cli {

int info(const Arguments& a, std::ostream& out, std::ostream& err);
int exporter(const Arguments& a, std::ostream& out, std::ostream& err);
int importer(const Arguments& a, std::ostream& out, std::ostream& err);
int comparer(const Arguments& a, std::ostream& out, std::ostream& err);
// What it found goes to `out` even when it then fails (nothing usable).
int localiserRom(const Arguments& a, std::ostream& out, std::ostream& err);
// Text drawn with a font (of a ROM or a font file) as on the calculator's
// screen, into a PNG picture.
int rendre(const Arguments& a, std::ostream& out, std::ostream& err);
// checksum: the OS checksum recomputed and written, its four bytes only.
int sommeControle(const Arguments& a, std::ostream& out, std::ostream& err);
// wrap: a raw OS image (.tib) written as a flash file.
int envelopper(const Arguments& a, std::ostream& out, std::ostream& err);
// "kelvane-font 1.00".
int version(const Arguments& a, std::ostream& out, std::ostream& err);

// The whole program: parses `args` (without the program name), runs the
// command and returns the exit status: 0 done, 1 failure, 2 bad command line;
// diff, as diff(1) and cmp(1): 0 the same fonts, 1 they differ, 2 trouble.
// A report that cannot be written to `out` is a failure.
int executer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "65-90, 97, 99": codes in increasing order, runs shortened.
std::string listeCodes(const std::vector<int>& codes);

} // namespace kelvane::cli
