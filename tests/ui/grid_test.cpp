// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The glyph grid: immediate drawing, masks, size selection and pixel edits,
// checked in the store and in the pixels of the window.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "support.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

using namespace kelvane::forms;

namespace {

class Grille : public test::AvecFenetres {
protected:
    void SetUp() override {
        AvecFenetres::SetUp();
        demarrer();
        activerEdition();
    }

    int pixelsAllumes() const {
        int n = 0;
        for (std::uint8_t v : etat.police.octets()) n += v;
        return n;
    }

    QColor ecran(int colonne, int ligne) const {
        return test::pixel(Kelvane->clientOnScreen(), test::centreCellule(colonne, ligne));
    }
};

// Every visible mask shows only the window colour, on the screen and when
// the window is fully repainted.
void masquesIntacts() {
    for (const QImage& img : {Kelvane->clientOnScreen(), Kelvane->renderedClient()}) {
        for (Label* cache : {Kelvane->cache21, Kelvane->cache22, Kelvane->cache3}) {
            if (!cache->isVisible()) continue;
            const QRect r = cache->geometry();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (img.pixelColor(x, y) != test::faceBouton()) {
                        ADD_FAILURE() << "grid shows through at " << x << "," << y;
                        return;
                    }
        }
    }
}

TEST_F(Grille, UnAppuiChoisitLaCelluleEtSAfficheToutDeSuite) {
    Kelvane->settaille(3);
    const struct {
        int x, y;
        int colonne, ligne;
    } cas[] = {
        {0, 0, 1, 1},    {14, 0, 1, 1},     {15, 0, 2, 1},    {0, 14, 1, 1},  {0, 15, 1, 2},
        {0, 149, 1, 10}, {104, 149, 7, 10}, {90, 135, 7, 10}, {44, 74, 3, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        etat.police = kelvane::Police{};
        Kelvane->actualiser();
        test::appuyerGrille(c.x, c.y, Qt::LeftButton);
        EXPECT_EQ(etat.police.lire(3, 1, c.ligne, c.colonne), 1);
        EXPECT_EQ(pixelsAllumes(), 1);
        // Read before any event is processed: the press drew the cell itself.
        const QImage img = Kelvane->clientOnScreen();
        EXPECT_EQ(test::pixel(img, test::centreCellule(c.colonne, c.ligne)), QColor(Qt::black));
        EXPECT_EQ(test::pixel(img, test::coinCellule(c.colonne, c.ligne)), test::gris());
    }
    EXPECT_EQ(etat.modifie, 1);
    EXPECT_TRUE(Kelvane->Enregistrer->isEnabled());

    // On a display scaled by a fractional factor a press falls between
    // logical pixels: it belongs to the pixel it lies in.
    const struct {
        double x, y;
        int colonne, ligne;
    } fractions[] = {{14.67, 0.5, 1, 1}, {0.5, 149.67, 1, 10}, {29.6, 14.6, 2, 1}};
    for (const auto& c : fractions) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        etat.police = kelvane::Police{};
        const QPointF local(c.x, c.y);
        QMouseEvent appui(QEvent::MouseButtonPress, local, Kelvane->PixelClick->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Kelvane->PixelClick, &appui);
        EXPECT_EQ(etat.police.lire(3, 1, c.ligne, c.colonne), 1);
        EXPECT_EQ(pixelsAllumes(), 1);
    }
}

TEST_F(Grille, LesAppuisSurLesCellulesMasqueesSontIgnores) {
    const struct {
        int taille;
        int x, y;
    } cas[] = {
        {2, 75, 0},   // column 6
        {2, 119, 60}, // column 8
        {2, 0, 120},  // row 9
        {2, 74, 149}, // row 10
        {3, 105, 0},  // column 8
        {3, 119, 149},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "size " << c.taille << " x=" << c.x << " y=" << c.y);
        Kelvane->settaille(c.taille);
        QApplication::processEvents();
        test::appuyerGrille(c.x, c.y, Qt::LeftButton);
        test::appuyerGrille(c.x, c.y, Qt::RightButton);
        EXPECT_EQ(pixelsAllumes(), 0);
        EXPECT_EQ(etat.modifie, 0);
        EXPECT_FALSE(Kelvane->Enregistrer->isEnabled());
        const QPoint ecran(TKelvane::kGrilleGauche + c.x, TKelvane::kGrilleHaut + c.y);
        EXPECT_EQ(test::pixel(Kelvane->clientOnScreen(), ecran), test::faceBouton());
    }
    // Nor can a position outside the grid name a cell.
    Kelvane->PixelClickMouseDown(Qt::LeftButton, {}, -10, 5);
    Kelvane->PixelClickMouseDown(Qt::LeftButton, {}, 5, -14);
    EXPECT_EQ(pixelsAllumes(), 0);
    EXPECT_EQ(etat.modifie, 0);
}

TEST_F(Grille, EnTaille3LesColonnes6Et7EtLesLignes9Et10SontEditables) {
    Kelvane->taille3->click();
    QApplication::processEvents();
    test::appuyerGrille(75, 0);   // (6, 1)
    test::appuyerGrille(90, 120); // (7, 9)
    test::appuyerGrille(0, 149);  // (1, 10)
    EXPECT_EQ(etat.police.lire(3, 1, 1, 6), 1);
    EXPECT_EQ(etat.police.lire(3, 1, 9, 7), 1);
    EXPECT_EQ(etat.police.lire(3, 1, 10, 1), 1);
    EXPECT_EQ(pixelsAllumes(), 3);
    EXPECT_EQ(ecran(6, 1), QColor(Qt::black));
    EXPECT_EQ(ecran(7, 9), QColor(Qt::black));
    EXPECT_EQ(ecran(1, 10), QColor(Qt::black));
    EXPECT_EQ(ecran(8, 1), test::faceBouton());
    masquesIntacts();
}

TEST_F(Grille, DeLaTaille3ALaTaille2LesMasquesRecouvrentLaGrille) {
    Kelvane->settaille(3);
    QApplication::processEvents();
    for (QPoint at : {QPoint(75, 0), QPoint(90, 60), QPoint(0, 120), QPoint(44, 149), QPoint(104, 149)})
        test::appuyerGrille(at.x(), at.y());
    ASSERT_EQ(pixelsAllumes(), 5);

    QTest::mouseClick(Kelvane->taille2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(etat.taille, 2);
    EXPECT_TRUE(Kelvane->cache21->isVisible());
    EXPECT_TRUE(Kelvane->cache22->isVisible());
    EXPECT_FALSE(Kelvane->cache3->isVisible());
    for (QPoint cell : {QPoint(6, 1), QPoint(7, 5), QPoint(1, 9), QPoint(3, 10), QPoint(7, 10)})
        EXPECT_EQ(ecran(cell.x(), cell.y()), test::faceBouton());
    masquesIntacts();
    EXPECT_EQ(pixelsAllumes(), 5); // size 3 keeps its pixels

    // Back in size 3 they show again.
    Kelvane->settaille(3);
    QApplication::processEvents();
    EXPECT_EQ(ecran(7, 5), QColor(Qt::black));
    EXPECT_EQ(ecran(3, 10), QColor(Qt::black));
    masquesIntacts();
}

TEST_F(Grille, SettailleBoutonsLegendeDimensionsMasques) {
    const struct {
        int s;
        bool b1, b2, b3;
        const char* legende;
        int largeur, hauteur;
        bool c21, c22, c3;
    } cas[] = {
        {1, false, true, true, "Taille 1", 8, 10, false, false, false},
        {2, true, false, true, "Taille 2", 5, 8, true, true, false},
        {3, true, true, false, "Taille 3", 7, 10, false, false, true},
    };
    etat.numcar = 7;
    etat.police.ecrire(1, 7, 10, 8, 1);
    etat.police.ecrire(2, 7, 8, 5, 1);
    etat.police.ecrire(3, 7, 10, 7, 1);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.legende);
        Kelvane->settaille(c.s);
        QApplication::processEvents();
        EXPECT_EQ(etat.taille, c.s);
        EXPECT_EQ(etat.numcar, 7); // the character is kept
        EXPECT_EQ(etat.largeur, c.largeur);
        EXPECT_EQ(etat.hauteur, c.hauteur);
        EXPECT_EQ(Kelvane->taille1->isVisible(), c.b1);
        EXPECT_EQ(Kelvane->taille2->isVisible(), c.b2);
        EXPECT_EQ(Kelvane->taille3->isVisible(), c.b3);
        EXPECT_FALSE(Kelvane->taille1->isEnabled()); // never enabled
        EXPECT_EQ(Kelvane->groupe2->title(), QString::fromUtf8(c.legende));
        EXPECT_EQ(Kelvane->cache21->isVisible(), c.c21);
        EXPECT_EQ(Kelvane->cache22->isVisible(), c.c22);
        EXPECT_EQ(Kelvane->cache3->isVisible(), c.c3);
        // The glyph's last pixel of that size is on the grid.
        EXPECT_EQ(ecran(c.largeur, c.hauteur), QColor(Qt::black));
        masquesIntacts();
    }

    // Any other size only repaints.
    Kelvane->settaille(2);
    etat.police.ecrire(2, 7, 1, 1, 1);
    for (int s : {0, 4, -1}) {
        Kelvane->settaille(s);
        EXPECT_EQ(etat.taille, 2);
        EXPECT_EQ(Kelvane->groupe2->title(), QStringLiteral("Taille 2"));
        EXPECT_TRUE(Kelvane->cache22->isVisible());
        EXPECT_EQ(ecran(1, 1), QColor(Qt::black));
    }
}

TEST_F(Grille, GaucheAllumeDroitEteintAutreBoutonRedessineSansModifier) {
    etat.police.ecrire(2, 1, 2, 2, 1);
    Kelvane->actualiser();

    // Left on a pixel already on: still on, and it counts as an edit.
    test::appuyerGrille(15, 15, Qt::LeftButton);
    EXPECT_EQ(etat.police.lire(2, 1, 2, 2), 1);
    EXPECT_EQ(etat.modifie, 1);
    EXPECT_TRUE(Kelvane->Enregistrer->isEnabled());
    EXPECT_EQ(ecran(2, 2), QColor(Qt::black));

    test::appuyerGrille(15, 15, Qt::RightButton);
    EXPECT_EQ(etat.police.lire(2, 1, 2, 2), 0);
    EXPECT_EQ(ecran(2, 2), QColor(Qt::white));

    // Another button: the store is left alone and the cell shows it as
    // stored, even where the screen was stale.
    etat.modifie = 0;
    Kelvane->Enregistrer->setEnabled(false);
    etat.police.ecrire(2, 1, 3, 3, 1); // not repainted yet
    ASSERT_EQ(ecran(3, 3), QColor(Qt::white));
    test::appuyerGrille(30, 30, Qt::MiddleButton);
    EXPECT_EQ(etat.police.lire(2, 1, 3, 3), 1);
    EXPECT_EQ(ecran(3, 3), QColor(Qt::black));
    EXPECT_EQ(etat.modifie, 1);
    EXPECT_TRUE(Kelvane->Enregistrer->isEnabled());
    test::appuyerGrille(45, 45, Qt::MiddleButton);
    EXPECT_EQ(etat.police.lire(2, 1, 4, 4), 0);
    EXPECT_EQ(ecran(4, 4), QColor(Qt::white));
}

TEST_F(Grille, LActivationRepeintLeGlyphe) {
    etat.police.ecrire(2, 1, 4, 2, 1); // not on the screen yet
    ASSERT_EQ(ecran(2, 4), QColor(Qt::white));
    Message m{kActivateMessage, 0, 0};
    Kelvane->WndProc(m);
    EXPECT_EQ(ecran(2, 4), QColor(Qt::black));

    // And through a real deactivation, when the about window comes up.
    etat.police.ecrire(2, 1, 5, 3, 1);
    Kelvane->aproposClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
    EXPECT_EQ(ecran(3, 5), QColor(Qt::black));
    EXPECT_EQ(etat.numcar, 1); // later activations initialise nothing
    EXPECT_EQ(etat.taille, 2);
}

TEST_F(Grille, UnRepeintCompletMontreLeMagasin) {
    Kelvane->settaille(3);
    etat.numcar = 2;
    etat.police.ecrire(3, 2, 10, 7, 1);
    etat.police.ecrire(3, 2, 1, 1, 1);
    Kelvane->client()->repaint(); // what uncovering the window asks for
    const QImage img = Kelvane->clientOnScreen();
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(test::pixel(img, test::centreCellule(c, r)),
                      etat.police.lire(3, 2, r, c) ? QColor(Qt::black) : QColor(Qt::white));
    EXPECT_EQ(Kelvane->renderedClient(), img);
}

} // namespace
