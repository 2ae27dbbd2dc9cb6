// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every program of a KELVANE_SANITIZE build, so that the tests,
// the scripts and a program started by hand all run with the same checks.
// Settings given in the environment (ASAN_OPTIONS, ...) still win.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1";
}

// Leaks that Qt's own libraries keep until the process ends.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" KELVANE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
