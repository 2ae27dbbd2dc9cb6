#include "app/lancement.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/ligne_commande.h"
#include "platform/forms/application.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

namespace kelvane::app {

namespace {

QStringList arguments(int argc, char** argv) {
    QStringList liste;
    for (int i = 1; i < argc; ++i) liste << QString::fromLocal8Bit(argv[i]);
    return liste;
}

void ecrire(std::FILE* flux, const QString& texte) { std::fputs(texte.toUtf8().constData(), flux); }

} // namespace

int lancer(int& argc, char** argv) {
    // Help and version are answered before the toolkit starts, so they need
    // no display. Any other fault waits: it may be an option of the toolkit.
    const LigneCommande avant = analyser(arguments(argc, argv));
    if (avant.action == LigneCommande::Action::Aide) {
        ecrire(stdout, texteAide());
        return 0;
    }
    if (avant.action == LigneCommande::Action::Version) {
        ecrire(stdout, texteVersion());
        return 0;
    }

    forms::Application->Initialize(argc, argv);
    const LigneCommande ligne = analyser(arguments(argc, argv));
    if (ligne.action == LigneCommande::Action::Erreur) {
        ecrire(stderr, QStringLiteral("kelvane : ") + ligne.erreur + QLatin1Char('\n') + texteUsage());
        return 2;
    }
    // The window class and the Wayland application id name the installed
    // desktop entry, whatever the program file is called.
    QCoreApplication::setApplicationName(QStringLiteral("kelvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVANE_APP_ID));

    forms::Application->CreateForm(Kelvane);
    forms::Application->CreateForm(apropos);
    if (!ligne.rom.isEmpty()) Kelvane->ouvrirAuDemarrage(ligne.rom);
    forms::Application->Run();
    return 0;
}

} // namespace kelvane::app
