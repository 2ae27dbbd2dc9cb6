// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The version-table reader on any file: the section read once answers every
// key as the per-key reads do, values keep their limits, and the reads the
// editor makes (nombre, then each entry's five keys) agree. A UTF-16 file
// turns into valid UTF-8 that encodes back to it unless it had a fault.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/profile.h"
#include "platform/utf16.h"

namespace {

using kelvane::ProfileFile;
using kelvane::ProfileSection;

std::string enMinuscules(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Each per-key read parses the whole file again: a few per section keep
// the target fast.
constexpr int kLecturesParCle = 8;

// The section and a per-key read of the file answer alike.
void comparerAuFichier(const ProfileFile& f, std::string_view nom, const ProfileSection& sec, const std::string& cle) {
    KELVANE_EXIGER(f.readString(nom, cle, "a=b") == sec.readString(cle, "a=b"), cle);
    KELVANE_EXIGER(f.readInteger(nom, cle, -7) == sec.readInteger(cle, -7), cle);
}

// One key: its value keeps the reader's limits and answers whatever the case.
void verifierCle(const ProfileSection& sec, const std::string& cle) {
    const auto v = sec.find(cle);
    if (!v) return;
    KELVANE_EXIGER(v->size() <= ProfileFile::kValeurMax, cle);
    KELVANE_EXIGER(v->find('\0') == std::string_view::npos, cle);
    std::string autreCasse = cle;
    for (char& c : autreCasse) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    KELVANE_EXIGER(sec.find(autreCasse) == v, cle);
}

void verifierSection(const ProfileFile& f, std::string_view nom) {
    const ProfileSection sec = f.section(nom);
    KELVANE_EXIGER(f.keys(nom) == sec.keys(), nom);
    std::set<std::string> vus;
    int lectures = 0;
    for (const std::string& cle : sec.keys()) {
        KELVANE_EXIGER(sec.find(cle).has_value(), cle);
        KELVANE_EXIGER(vus.insert(enMinuscules(cle)).second, cle); // each name once
        verifierCle(sec, cle);
        if (++lectures <= kLecturesParCle) comparerAuFichier(f, nom, sec, cle);
    }
    KELVANE_EXIGER(!sec.find("a=b"), nom); // no key holds "="
    // What the lookup reads: nombre, then the five keys of each entry.
    comparerAuFichier(f, nom, sec, "nombre");
    const std::int32_t nombre = sec.readInteger("nombre", 0);
    for (std::int32_t i = 1; i <= nombre && i <= 2; ++i)
        for (const char* prefixe : {"ver", "pos", "po1", "po2", "po3"}) {
            verifierCle(sec, prefixe + std::to_string(i));
            comparerAuFichier(f, nom, sec, prefixe + std::to_string(i));
        }
}

// The name of the first section header of the text, if any.
std::string premiereSection(std::string_view texte) {
    const std::size_t d = texte.find('[');
    if (d == std::string_view::npos) return {};
    const std::size_t f = texte.find_first_of("]\r\n", d);
    return std::string(texte.substr(d + 1, f == std::string_view::npos ? 0 : f - d - 1));
}

bool utf8Valide(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = std::uint8_t(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t u = char32_t(n == 1 ? c : c & (0x7F >> n));
        for (std::size_t k = 1; k < n; ++k) {
            if ((std::uint8_t(s[i + k]) & 0xC0) != 0x80) return false;
            u = u << 6 | (std::uint8_t(s[i + k]) & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (u < minimum[n] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// UTF-16 code units of `octets` after the 2-byte mark; false on an odd byte
// or a surrogate out of its pair.
bool utf16SansFaute(std::string_view o, bool grand) {
    if (o.size() % 2 != 0) return false;
    bool attendBas = false;
    for (std::size_t i = 2; i + 1 < o.size(); i += 2) {
        const unsigned u = grand ? unsigned(std::uint8_t(o[i])) << 8 | std::uint8_t(o[i + 1])
                                 : unsigned(std::uint8_t(o[i + 1])) << 8 | std::uint8_t(o[i]);
        const bool haut = u >= 0xD800 && u <= 0xDBFF, bas = u >= 0xDC00 && u <= 0xDFFF;
        if (bas != attendBas) return false;
        attendBas = haut;
    }
    return !attendBas;
}

std::string versUtf16(std::string_view utf8, bool grand) {
    std::string o = grand ? "\xFE\xFF" : "\xFF\xFE";
    const auto unite = [&](unsigned u) {
        o += char(grand ? u >> 8 : u & 0xFF);
        o += char(grand ? u & 0xFF : u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = std::uint8_t(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t u = char32_t(n == 1 ? c : c & (0x7F >> n));
        for (std::size_t k = 1; k < n; ++k) u = u << 6 | (std::uint8_t(utf8[i + k]) & 0x3F);
        if (u >= 0x10000) {
            unite(0xD800 + ((u - 0x10000) >> 10));
            unite(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            unite(unsigned(u));
        }
        i += n;
    }
    return o;
}

void verifierUtf16(std::string_view octets) {
    const bool petit = octets.substr(0, 2) == "\xFF\xFE", grand = octets.substr(0, 2) == "\xFE\xFF";
    if (!petit && !grand) return;
    const std::string texte = kelvane::texteSansMarque(std::string(octets));
    KELVANE_EXIGER(utf8Valide(texte), "UTF-16 turned into invalid UTF-8");
    if (utf16SansFaute(octets, grand)) KELVANE_EXIGER(versUtf16(texte, grand) == octets, "UTF-16 round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static kelvane::fuzz::FichierMemoire table("kelvane.ini");
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    table.remplacer(octets);
    verifierUtf16(octets);

    const ProfileFile f(table.chemin());
    const std::string texte = kelvane::texteSansMarque(std::string(octets));
    for (const std::string& nom : {std::string("89u"), std::string("9XU"), premiereSection(texte)})
        verifierSection(f, nom);
    return 0;
}
