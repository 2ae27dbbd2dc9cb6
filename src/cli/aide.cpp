// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of --help and of a usage error.
#include "cli/arguments.h"

namespace kelvane::cli {

// A reminder on a single line, for a command line that was refused; aide() has the details. The
// pointer is to a string literal, which lives as long as the program: callers neither free nor
// modify it. There is no newline at the end, unlike aide(), so whoever prints it has to end the
// line.
const char* usageCourt() {
    // The command names repeat the rows of kCommandes in arguments.cpp, in the same order, but
    // nothing links the two: a command added or renamed there has to be changed here too. The file
    // part is a simplification for all the commands at once. The real counts are in that table and
    // verifierEnsemble() enforces them: info, locate and checksum take one file, export, import,
    // diff and wrap two, render three. The compiler joins the two literals, and the blank that
    // opens the second one keeps "[OPTIONS]" apart from the parenthesis.
    return "Usage : kelvane-font info|export|import|diff|locate|render|checksum|wrap ROM [FICHIER] [OPTIONS]"
           " (kelvane-font --help pour l'aide)";
}

// Asked for when analyser() leaves commande null, which happens if --help or -h stands anywhere
// before "--". That search comes before the command name is looked up, so "import --help" and even
// an unknown command followed by --help lead here, while an empty command line is a usage error
// instead. The text is one constant with nothing filled in at run time: every name, bound and
// default in it is a copy of something the code decides elsewhere, and has to be updated along
// with it. As with usageCourt(), the pointer stays valid for the whole run and is not to be freed.
const char* aide() {
    // A raw string: line breaks, indentation and backslashes are printed exactly as they stand, so
    // reindenting this block changes the output. It starts right after the opening parenthesis to
    // avoid a blank first line, and ends with a newline. A closing parenthesis followed directly
    // by a straight double quote would end the string early; the quotes « » used in the text are
    // harmless. The synopsis has to agree with the commandes column of kOptions: --table, for
    // example, is accepted by locate, but --po2, --po3 and --petite are not. The bar in POSITIONS
    // matches verifierEnsemble(), which refuses --table beside --po2 and --po3 and wants those two
    // together, but leaves --petite free to go with either form. The --scale bounds depend on the
    // command: 20 is valid for export and refused for render. Size 2 as the default comes from
    // tailleOuDefaut(), and the failure status 2 of diff from its row in kCommandes.
    return R"(kelvane-font : les polices d'une ROM TI89 (*.89u), TI 92+ (*.9xu) ou Voyage 200
(*.v2u), ou d'une image de système seule (*.tib), en entier.

Usage :
  kelvane-font info   ROM              [POSITIONS]
  kelvane-font export ROM FICHIER      [POSITIONS] [--size 1|2|3] [--scale N] [--format F] [--codes] [--force]
  kelvane-font import ROM FICHIER      [POSITIONS] [--size 1|2|3] [--format F] [--dry-run] [--crop] [--codes]
                                       [--force]
  kelvane-font diff   ROM_A ROM_B      [POSITIONS] [--size 1|2|3] [--output PNG [--force]]
  kelvane-font locate ROM              [--table INI]
  kelvane-font render SOURCE TEXTE PNG [POSITIONS] [--size 1|2|3] [--scale N] [--model 89|92p|v200]
                                       [--crop] [--codes] [--force]
  kelvane-font checksum ROM            [--dry-run]
  kelvane-font wrap   IMAGE.tib FLASH.89u|.9xu|.v2u [--force]
  kelvane-font --help | --version
  Les options vont avant ou après les fichiers ; après « -- », tout est un
  fichier (pour un nom qui commence par « - »).

POSITIONS :  --table INI   |   --po2 N --po3 N,   et [--petite N]
  Par défaut, la ROM est reconnue comme dans l'éditeur, par la table des
  versions kelvane.ini du dossier de configuration ($XDG_CONFIG_HOME, sinon
  ~/.config), section = les trois derniers caractères du nom de la ROM.
  Une valeur de la table qui n'est pas un nombre vaut 0, comme dans
  l'éditeur : c'est signalé (« Attention : »), comme une deuxième section
  du même nom, qui n'est jamais lue.
  --table INI      lit une autre table des versions.
  --po2 N --po3 N  donne directement les positions des polices de taille 2 et 3
                   (décimal, $1F ou 0x1F ; les deux ensemble, sans --table).
  --petite N       la position de la petite police (taille 1, son glyphe 1).
                   Sans elle : la clé petiteN de l'entrée de la table, sinon
                   po2 + 0x7FE (la disposition des calculatrices) si les
                   octets y ressemblent à une petite police.

Commandes :
  info    la section, l'entrée qui reconnaît la ROM, po1, po2, po3, petite, la
          longueur du fichier et le nombre de glyphes non vides de chaque
          taille ; puis les parties du fichier flash (calculatrice, version,
          date, données), la partie où est chaque police, la calculatrice
          du système (son identifiant de produit), sa somme de contrôle et,
          s'il y a lieu, des lignes « Attention : … » (police hors d'un
          système, en-tête abîmé, calculatrice qui ne correspond pas à
          l'en-tête ou à l'extension, somme de contrôle fausse).
  export  écrit une police dans FICHIER, au format donné par son extension :
          .txt (texte), .png (planche 16 × 16), .bdf (BDF 2.1, police Unicode :
          chaque glyphe au caractère que la calculatrice dessine). Un FICHIER
          qui existe déjà n'est remplacé qu'avec --force. FICHIER « - » : la
          sortie standard (la police seule, au format texte sauf --format).
  import  lit FICHIER (.txt, .png, .bdf, .bdf.gz, .pcf, .pcf.gz, .otb ; « - » :
          l'entrée standard, au format texte sauf --format), le vérifie en
          entier, puis écrit ses glyphes dans la ROM, sur place ; les glyphes
          qu'il ne définit pas gardent ceux de la ROM. La taille du fichier est
          vérifiée avant sa lecture (.bdf, .pcf, .otb : 64 Mio au plus).
          Affiche les codes modifiés et, pour un .bdf ou .pcf, les codes sans
          glyphe dans la police. Une somme de contrôle du système juste est
          récrite pour le rester ; une fausse est laissée telle quelle, avec
          un avertissement. Un .bdf ou .pcf est lu selon son jeu de
          caractères : ISO10646-1, ISO8859-1, ISO8859-7 et ISO646.1991-IRV par
          caractère, Kelvane-Rom (export --codes) par code ; tout autre est
          refusé, sauf --codes. Le texte d'un .bdf est vérifié glyphe par
          glyphe (ENCODING, BBX, rangées de BITMAP) : un glyphe abîmé est
          refusé, en nommant sa ligne. Dans un fichier flash, une police sur
          un en-tête ou hors des données d'un système est refusée, quelles
          que soient les options.
          Seuls les pixels des glyphes modifiés que le fichier porte sont
          écrits (un ancien fichier 5x8 ou 7x10 laisse le bit 7), rien d'autre
          dans la ROM. Une zone qui ne suit pas les règles de locate (espace
          vide, chiffres et lettres dessinés, au plus 16 glyphes avec la
          colonne de gauche ou, en 6 × 8, les bits 1 et 0), ou dont une
          position voisine, à un glyphe près, se lit nettement mieux, est
          refusée sauf --force, en nommant où la police semble commencer ;
          info, export et diff la signalent (« Attention : »). Un .bdf ou .pcf
          est posé sur la ligne de base de la case (7 rangées au-dessus et 1
          au-dessous en 6 × 8, 8 et 2 en 8 × 10, les 5 au-dessus dans la
          petite police), son origine sur la deuxième colonne de la case ;
          dans la petite police, l'avance de chaque glyphe est sa largeur.
  diff    les codes des glyphes qui diffèrent entre deux ROM, par taille
          (la petite police quand les deux en ont une).
          Code de sortie comme diff(1) et cmp(1) : 0 polices identiques,
          1 différentes, 2 erreur.
  locate  cherche les polices d'une ROM qu'aucune table ne connaît (tailles
          2 et 3, et la petite police, taille 1), une place par police, et
          affiche une entrée de table vérifiée, à ajouter à la table. Dans un
          fichier flash, ne cherche que dans les données des parties système,
          dont il affiche d'abord la calculatrice, la version et la date. Une
          ROM que la table reconnaît déjà : dit quelle entrée, rien d'autre.
  render  dessine TEXTE (UTF-8, « - » : l'entrée standard) dans PNG comme
          l'écran de la calculatrice l'affiche, avec la police de SOURCE : une
          ROM, ou un fichier de police que import lit. Un saut de ligne
          commence une ligne ; le texte passe à la ligne au bord droit et ce
          qui dépasse en bas n'est pas dessiné (un avertissement le dit). Un
          caractère que la calculatrice n'a pas est une erreur. Un PNG qui
          existe déjà n'est remplacé qu'avec --force.
  checksum  recalcule la somme de contrôle du système (après un
          enregistrement dans l'éditeur, qui n'écrit que les polices) et
          n'écrit que ses 4 octets ; affiche l'ancienne et la nouvelle. Sans
          somme de contrôle (pas de champ 0x800F), échec, rien n'est écrit.
  wrap    écrit IMAGE.tib (image de système sans en-tête, comme celles de
          TiEmu et de PedroM) dans un fichier flash FLASH, que les émulateurs
          et les logiciels de liaison prennent : un en-tête de 78 octets
          (calculatrice selon l'identifiant de produit), puis l'image telle
          quelle. L'extension de FLASH est celle de la calculatrice : .89u
          (TI-89, TI-89 Titanium), .9xu (TI-92 Plus), .v2u (Voyage 200). Un
          FLASH qui existe déjà n'est remplacé qu'avec --force.

Options :
  --size 1|2|3   la police, dans la case que la calculatrice dessine : 2 (6 × 8,
                 par défaut), 3 (8 × 10) ou 1 (la petite police, 8 × 5,
                 proportionnelle). Un fichier .txt ou .png porte sa taille ; un
                 .bdf, .pcf ou .otb va, sauf --size, dans la plus petite case
                 qui le contient (son ascendante, sa descendante et la boîte de
                 ses glyphes).
  --scale N      export .png : côté d'un pixel de glyphe, de 1 à 32 (4 par défaut) ;
                 render : côté d'un pixel de l'écran, de 1 à 16 (3 par défaut).
  --format F     export, import : le format du fichier au lieu de son
                 extension : txt, png, bdf (import : aussi bdf.gz, pcf, pcf.gz,
                 otb) ; pour « - », txt par défaut.
  --codes        .bdf/.pcf : numérote les glyphes par code de la calculatrice
                 (export : jeu Kelvane-Rom ; import, render : les numéros du
                 fichier sont les codes, quel que soit son jeu de caractères).
  --model 89|92p|v200
                 render : l'écran de la TI-89 (160 × 100), de la TI-92 Plus ou
                 de la Voyage 200 (240 × 128) ; par défaut celui de la
                 calculatrice du système de la ROM, sinon selon son nom
                 (.9xu : TI-92 Plus, .v2u : Voyage 200).
  --force        export, render, wrap : remplace le fichier s'il existe ; diff :
                 remplace l'image de --output (un lien symbolique est gardé :
                 le fichier qu'il désigne est écrit) ; import : écrit même
                 dans une zone qui ne ressemble pas à une police (toujours les
                 seuls pixels des glyphes modifiés).
  --dry-run      import, checksum : affiche ce qui changerait, sans rien écrire.
  --crop         import, render d'un .bdf/.pcf/.otb : rogne les glyphes qui
                 dépassent la case (ou, en taille 1, plus larges que 8) au lieu
                 de refuser le fichier, et nomme les glyphes rognés.
  --output PNG   diff : écrit les deux planches côte à côte, chacune sous le
                 nom de sa ROM, par taille, avec les codes des colonnes (0-F)
                 et des lignes (00-F0) ; chaque case qui diffère est encadrée
                 de rouge à l'intérieur (un fichier existant n'est remplacé
                 qu'avec --force).

Format texte : une première ligne « # kelvane 6x8 », « # kelvane 8x10 » ou
« # kelvane 8x5 » (la petite police), puis pour chaque glyphe une ligne
« glyph N » (N de 1 à 255, suivi à l'export du caractère, que l'import
ignore), en taille 1 une ligne « width L » (sa largeur, de 0 à 8), et ses
lignes de pixels, « # » allumé et « . » éteint, la colonne de gauche de la
case d'abord. Les anciens fichiers « # kelvane 5x8 » et « 7x10 » se lisent
encore et laissent le bit 7 de la ROM.

Jeu de caractères : celui de la calculatrice, pas le Latin-1 : 1 à 31 des
symboles (flèches, cadenas 14, coche 15), 127 ◆, 128 à 159 des lettres
grecques et signes mathématiques (α β Γ … ≤ ≠ ≥ ∠), 160 …, 168 √, 173 −,
177 ⁺, 180 ⁻, 184 ˣ, 188 à 190 ∂ ∫ ∞.

Le compte rendu va sur la sortie standard, les avertissements (« Attention :
… ») et les erreurs sur l'erreur standard.
Code de sortie : 0 réussite, 1 échec (un message sur l'erreur standard),
2 ligne de commande incorrecte ; diff : 0 identiques, 1 différentes, 2 erreur.
)";
}

} // namespace kelvane::cli
