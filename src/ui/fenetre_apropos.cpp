// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fenetre_apropos.h"

#include "core/projet.h"
#include "platform/forms/application.h"
#include "ui/images.h"

using namespace kelvane::forms;

Tapropos* apropos = nullptr;

Tapropos::Tapropos(QWidget* parent) : TForm(parent) {
    setCaption(QStringLiteral("A propos"));
    setWindowIcon(images::iconeApplication());
    setTitleButtons(false);
    setClientSize(314, 232);
    setCenteredOnFirstShow(true);

    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(11);
    setFont(police);

    cadre = new Panel(client(), 8, 8, 297, 177);
    ProgramIcon = new Image(cadre, 24, 16, 41, 41, images::etoile(41));
    txt1 = new Label(cadre, 88, 16, 43, 13, QStringLiteral("Kelvane"));
    txt2 = new Label(cadre, 88, 40, 58, 13, QStringLiteral("version ") + QLatin1String(kelvane::kVersion));
    txt3 = new Label(cadre, 8, 80, 236, 13, QStringLiteral("Editeur de police de carctères pour TI89 et TI 92+"));
    txt3->setWordWrap(true);
    OKButton = new Button(client(), 111, 196, 75, 25, QStringLiteral("OK"));
    OKButton->setDefault(true);
    setDefaultButton(OKButton);
    txt4 = new Label(cadre, 8, 96, 205, 26,
                     QStringLiteral("Écrit par l'équipe Kelvane — ") + QLatin1String(kelvane::kCourriel));
    txt4->setWordWrap(true);
    txt5 = new Label(cadre, 8, 128, 126, 13, QStringLiteral("Distribué en exclusivité par"));
    txt6 = new Label(cadre, 144, 128, 138, 13, QString::fromLatin1(kelvane::kSiteDistribution));
    Label1 =
        new Label(cadre, 128, 152, 105, 13, QStringLiteral(" et ") + QString::fromLatin1(kelvane::kSiteDistribution2));

    OKButton->onClick = [this] { OKButtonClick(); };
}

void Tapropos::OKButtonClick() { close(); }
