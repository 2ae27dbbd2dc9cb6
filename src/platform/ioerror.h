// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The input/output error, with the French messages the users know.
#include <string>

#include "platform/exceptions.h"

namespace kelvane {

namespace iocode {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3; // also a name that is no valid path
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int ReadPastEnd = 100;
inline constexpr int DiskFull = 101; // a short write
inline constexpr int InvalidNumericInput = 106;
inline constexpr int NegativeSeek = 131;
inline constexpr int DeviceFault = 162; // EIO: the device failed a read or write
// Any other system error is shown as this base plus its errno, so that it
// never takes the number, and so the message, of one of the codes above.
inline constexpr int SystemBase = 1000;
} // namespace iocode

// "Fichier introuvable", ..., "Erreur E/S <code> (erreur système <errno>)"
// for a system error of ours, or "Erreur E/S <code>".
std::string ioErrorMessage(int code);

class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    // After a failed system call: the code ioCodeFromErrno gives `err`, and
    // `err` kept, for a caller that says more than the code's message (a
    // read-only file system and a permission share "Accès au fichier refusé").
    static EInOutError depuisErrno(int err, const std::string& path = {});
    int code() const noexcept { return code_; }
    int errnoSysteme() const noexcept { return errno_; } // 0 when not from a system call

private:
    int code_;
    int errno_ = 0;
};

// The code the user is shown for a failed system call (errno), given the path
// it was about (used to tell a missing file from a missing folder).
int ioCodeFromErrno(int err, const std::string& path = {});

} // namespace kelvane
