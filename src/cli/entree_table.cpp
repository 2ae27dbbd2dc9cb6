#include "cli/entree_table.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "cli/commandes.h"
#include "core/rom_font_file.h"
#include "platform/exceptions.h"
#include "platform/profile.h"

namespace kelvane::cli {

namespace {

// The blanks the table reader trims.
bool blanc(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == '\x1a';
}

std::string_view rogner(std::string_view s) noexcept {
    while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
    return s;
}

bool egauxSansCasse(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// One line of the table as the reader splits it: [debut, fin) is its text,
// [fin, suite) its end (CRLF, LF, CR or nothing).
struct Ligne {
    std::size_t debut, fin, suite;
};

Ligne ligneA(std::string_view t, std::size_t debut) {
    const std::size_t fin = std::min(t.find_first_of("\r\n", debut), t.size());
    std::size_t suite = fin;
    if (fin < t.size()) suite = (t[fin] == '\r' && fin + 1 < t.size() && t[fin + 1] == '\n') ? fin + 2 : fin + 1;
    return {debut, fin, suite};
}

// The header's name when the line is a section header, as the reader sees it.
std::optional<std::string_view> entete(std::string_view ligne) {
    while (!ligne.empty() && blanc(ligne.front())) ligne.remove_prefix(1);
    if (ligne.empty() || ligne[0] != '[') return std::nullopt;
    const std::size_t ferme = ligne.rfind(']');
    if (ferme == std::string_view::npos || ferme == 0) return std::nullopt;
    return rogner(ligne.substr(1, ferme - 1));
}

bool estNombre(std::string_view ligne) {
    const std::size_t egal = ligne.find('=');
    return egal != std::string_view::npos && egauxSansCasse(rogner(ligne.substr(0, egal)), "nombre");
}

// The entry's lines after the header, each ended by `fin`.
std::string lignesEntree(const Entree& e, std::string_view fin) {
    const std::string n = std::to_string(e.numero);
    std::string t;
    for (const std::string& l : {"nombre=" + n, "ver" + n + "=" + e.signature, "pos" + n + "=" + hex(e.pos),
                                 "po1" + n + "=1", "po2" + n + "=" + hex(e.po2), "po3" + n + "=" + hex(e.po3)})
        t += l + std::string(fin);
    return t;
}

} // namespace

std::string texteEntree(const Entree& e) { return "[" + e.section + "]\n" + lignesEntree(e, "\n"); }

TableAvecEntree placerEntree(std::string_view table, const Entree& e) {
    TableAvecEntree r;
    std::size_t i = table.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (; i < table.size();) {
        const Ligne l = ligneA(table, i);
        i = l.suite;
        const auto nom = entete(table.substr(l.debut, l.fin - l.debut));
        if (!nom || !egauxSansCasse(*nom, rogner(e.section))) continue;

        // The first section of that name: the entry goes right under its
        // header, ended like the header's own line.
        r.sectionExistante = true;
        const std::string_view fin = l.suite > l.fin ? table.substr(l.fin, l.suite - l.fin) : "\n";
        r.texte = std::string(table.substr(0, l.fin)) + std::string(fin) + lignesEntree(e, fin);
        std::size_t j = l.suite;
        for (; j < table.size();) {
            const Ligne k = ligneA(table, j);
            const std::string_view texte = table.substr(k.debut, k.fin - k.debut);
            if (entete(texte)) break;
            if (estNombre(texte)) {
                r.ancienNombre = std::string(rogner(texte));
                r.texte += table.substr(l.suite, k.debut - l.suite);
                r.texte += table.substr(k.suite);
                return r;
            }
            j = k.suite;
        }
        r.texte += table.substr(l.suite);
        return r;
    }
    r.texte = std::string(table);
    r.sansFinDeLigne = !r.texte.empty() && r.texte.back() != '\n' && r.texte.back() != '\r';
    if (r.sansFinDeLigne) r.texte += '\n';
    if (!r.texte.empty()) r.texte += '\n';
    r.texte += texteEntree(e);
    return r;
}

std::string verifierEntree(const std::string& rom, const std::string& texteTable, const Entree& e) {
    std::error_code erreur;
    const std::filesystem::path dossier = std::filesystem::temp_directory_path(erreur);
    if (erreur)
        return "impossible de créer la table temporaire de vérification : le dossier temporaire (TMPDIR) est "
               "introuvable";
    std::string chemin = (dossier / "kelvane-table-XXXXXX").string();
    const int fd = ::mkstemp(chemin.data());
    if (fd < 0) return "impossible de créer la table temporaire de vérification";
    struct Efface {
        std::string chemin;
        ~Efface() { ::unlink(chemin.c_str()); }
    } efface{chemin};
    const bool ecrit = ::write(fd, texteTable.data(), texteTable.size()) == ssize_t(texteTable.size());
    ::close(fd);
    if (!ecrit) return "impossible d'écrire la table temporaire de vérification";

    RomFontFile fichier;
    Police police;
    try {
        if (!fichier.ouvrirEtCharger(ProfileFile(chemin), rom, police, Acces::Lecture))
            return "la recherche ne reconnaît pas la ROM avec cette entrée";
    } catch (const Exception& ex) {
        return std::string("la recherche échoue sur cette ROM : ") + ex.what();
    }
    const Positions& p = fichier.positions();
    if (fichier.entree() != e.numero || p.po1 != 1 || p.po2 != e.po2 || p.po3 != e.po3)
        return "la recherche retient l'entrée " + std::to_string(fichier.entree()) + " (po2 " + hex(p.po2)
             + ", po3 " + hex(p.po3) + ") au lieu de la nouvelle";
    return {};
}

} // namespace kelvane::cli
