// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The commands of kelvane-font, one function each. They write their report
// to `out` and throw ErreurUsage / ErreurFichier on failure.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace kelvane::cli {

void info(const Arguments& a, std::ostream& out);
void exporter(const Arguments& a, std::ostream& out);
void importer(const Arguments& a, std::ostream& out);
void comparer(const Arguments& a, std::ostream& out);
// What it found goes to `out` even when it then fails (nothing usable).
void localiserRom(const Arguments& a, std::ostream& out);
// Text drawn with a font (of a ROM or a font file) as on the calculator's
// screen, into a PNG picture.
void rendre(const Arguments& a, std::ostream& out);
// checksum: the OS checksum recomputed and written, its four bytes only.
void sommeControle(const Arguments& a, std::ostream& out);
// wrap: a raw OS image (.tib) written as a flash file.
void envelopper(const Arguments& a, std::ostream& out);
// "kelvane-font 1.00".
void version(const Arguments& a, std::ostream& out);

// The whole program: parses `args` (without the program name), runs the
// command and returns the exit status: 0 done, 1 failure, 2 bad command line.
int executer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "0x2A010": how offsets are shown and written in tables.
std::string hex(std::int64_t v);

// "262 144": a count in the French way, thousands set apart by a space.
std::string milliers(std::int64_t v);

// "65-90, 97, 99": codes in increasing order, runs shortened.
std::string listeCodes(const std::vector<int>& codes);

} // namespace kelvane::cli
