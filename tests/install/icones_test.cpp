// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed icons are the window icon's own star: every size rendered at
// build time is, pixel for pixel, what the window draws at that size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "ui/images.h"

namespace {

TEST(Icones, ChaqueTailleEstLEtoileDeLaFenetre) {
    for (const int cote : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(cote);
        const QString chemin = QStringLiteral(KELVANE_ICONES "/%1x%1/apps/" KELVANE_APP_ID ".png").arg(cote);
        QImage icone;
        ASSERT_TRUE(icone.load(chemin, "PNG")) << chemin.toStdString();
        ASSERT_EQ(icone.size(), QSize(cote, cote));
        ASSERT_TRUE(icone.hasAlphaChannel());
        icone = icone.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icone, images::etoile(cote).toImage().convertToFormat(QImage::Format_ARGB32));

        // A yellow star on nothing: opaque yellow centre, transparent corners.
        const QColor centre = icone.pixelColor(cote / 2, cote / 2);
        EXPECT_EQ(centre.alpha(), 255);
        EXPECT_GT(centre.red(), 200);
        EXPECT_GT(centre.green(), 200);
        EXPECT_LT(centre.blue(), 128);
        for (const QPoint coin : {QPoint(0, 0), QPoint(cote - 1, 0), QPoint(0, cote - 1), QPoint(cote - 1, cote - 1)})
            EXPECT_EQ(icone.pixelColor(coin).alpha(), 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
