// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's pictures, drawn in code.
#include <QIcon>
#include <QPixmap>

namespace images {

QPixmap etoile(int cote); // yellow four-pointed star, cote x cote
QIcon iconeApplication(); // the star at 16 and 32 pixels
QPixmap moins();          // thick blue minus, 16 x 16
QPixmap plus();           // thick blue plus
QPixmap ouvrir();         // open yellow folder, curved arrow above
QPixmap disquette();      // black floppy disk
QPixmap croix();          // red diagonal cross
QPixmap question();       // green question mark on white

} // namespace images
