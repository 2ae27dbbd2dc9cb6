// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as laid out: window settings, controls, stacking and tab
// order, menu, dialog, gauge, pictures, and the state right after start-up.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "platform/forms/application.h"
#include "support.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

using namespace kelvane::forms;

namespace {

class FenetrePrincipale : public test::AvecFenetres {};

QString legende(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

template <class T>
bool est(QWidget* w) {
    return dynamic_cast<T*>(w) != nullptr;
}

TEST_F(FenetrePrincipale, ControlesALaCreation) {
    const struct {
        const char* nom;
        QWidget* w;
        bool (*genre)(QWidget*);
        QRect place;
        const char* legende;
        bool actif;
        bool cache;
    } controles[] = {
        {"cache21", Kelvane->cache21, est<Label>, {160, 135, 120, 30}, "", true, true},
        {"cache22", Kelvane->cache22, est<Label>, {235, 15, 45, 150}, "", true, true},
        {"cache3", Kelvane->cache3, est<Label>, {265, 15, 15, 150}, "", true, true},
        {"PixelClick", Kelvane->PixelClick, est<Label>, {160, 15, 120, 150}, "", false, false},
        {"barre", Kelvane->barre, est<Gauge>, {16, 192, 134, 30}, "", true, true},
        {"groupe2", Kelvane->groupe2, est<GroupBox>, {16, 112, 121, 65}, "Taille", true, false},
        {"taille1", Kelvane->taille1, est<Button>, {24, 144, 25, 25}, "1", false, false},
        {"groupe1", Kelvane->groupe1, est<GroupBox>, {16, 8, 121, 89}, "Numéro", true, false},
        {"taille2", Kelvane->taille2, est<Button>, {64, 144, 25, 25}, "2", false, false},
        {"taille3", Kelvane->taille3, est<Button>, {104, 144, 25, 25}, "3", false, false},
        {"num", Kelvane->num, est<Edit>, {64, 32, 25, 21}, "1", false, false},
        {"prec", Kelvane->prec, est<BitButton>, {24, 64, 49, 25}, "", false, false},
        {"suiv", Kelvane->suiv, est<BitButton>, {80, 64, 49, 25}, "", false, false},
    };
    std::vector<QWidget*> creation;
    for (QObject* o : Kelvane->client()->children())
        if (auto* w = qobject_cast<QWidget*>(o)) creation.push_back(w);
    ASSERT_EQ(creation.size(), std::size(controles));

    for (std::size_t i = 0; i < std::size(controles); ++i) {
        const auto& c = controles[i];
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.w, nullptr);
        EXPECT_TRUE(c.genre(c.w));
        EXPECT_EQ(c.w->parentWidget(), Kelvane->client());
        EXPECT_EQ(c.w->geometry(), c.place);
        EXPECT_EQ(c.w->minimumSize(), c.place.size()); // fixed size
        EXPECT_EQ(c.w->maximumSize(), c.place.size());
        EXPECT_EQ(legende(c.w), QString::fromUtf8(c.legende));
        EXPECT_EQ(c.w->isEnabled(), c.actif);
        EXPECT_EQ(c.w->isHidden(), c.cache);
        // Stacking follows creation: each control lies above the previous.
        EXPECT_EQ(creation[i], c.w);
    }

    for (Label* cache : {Kelvane->cache21, Kelvane->cache22, Kelvane->cache3}) {
        EXPECT_TRUE(cache->autoFillBackground());
        EXPECT_EQ(cache->palette().color(QPalette::Window), buttonFaceColor());
    }
    EXPECT_FALSE(Kelvane->PixelClick->autoFillBackground());
    EXPECT_EQ(Kelvane->num->maxLength(), 3);
    EXPECT_EQ(Kelvane->num->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Kelvane->num->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Kelvane->num->font().pixelSize(), 11);
    for (GroupBox* g : {Kelvane->groupe1, Kelvane->groupe2})
        EXPECT_EQ(g->palette().color(QPalette::WindowText), windowColor());
    EXPECT_FALSE(Kelvane->prec->icon().isNull());
    EXPECT_FALSE(Kelvane->suiv->icon().isNull());
}

TEST_F(FenetrePrincipale, FenetreDeTailleFixeAvecMenu) {
    demarrer();
    EXPECT_EQ(Kelvane->windowTitle(), QStringLiteral("Kelvane"));
    EXPECT_EQ(Kelvane->pos(), QPoint(241, 122));
    EXPECT_EQ(Kelvane->client()->size(), QSize(291, 232));
    const int menu = Kelvane->Menu->height();
    EXPECT_GT(menu, 10);
    EXPECT_EQ(Kelvane->client()->geometry(), QRect(0, menu, 291, 232));
    EXPECT_EQ(Kelvane->size(), QSize(291, menu + 232));
    EXPECT_EQ(Kelvane->minimumSize(), Kelvane->size());
    EXPECT_EQ(Kelvane->maximumSize(), Kelvane->size());

    const Qt::WindowFlags f = Kelvane->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.testFlag(Qt::MSWindowsFixedSizeDialogHint));

    EXPECT_EQ(Kelvane->palette().color(QPalette::Window), buttonFaceColor());
    EXPECT_EQ(Kelvane->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Kelvane->font().pixelSize(), 11);
    EXPECT_TRUE(Kelvane->windowIcon().availableSizes().contains(QSize(32, 32)));

    // Minimising works; the size never changes.
    Kelvane->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(Kelvane->isMinimized());
    Kelvane->showNormal();
    Kelvane->resize(400, 400);
    QApplication::processEvents();
    EXPECT_EQ(Kelvane->client()->size(), QSize(291, 232));
}

TEST_F(FenetrePrincipale, MasquesSousLaZoneDeClicOrdreDeTabulation) {
    demarrer();
    // Size 2 shows cache21 and cache22; a press there still reaches PixelClick.
    ASSERT_TRUE(Kelvane->cache22->isVisible());
    EXPECT_EQ(Kelvane->client()->childAt(test::centreCellule(7, 3)), Kelvane->PixelClick);
    EXPECT_EQ(Kelvane->client()->childAt(test::centreCellule(2, 10)), Kelvane->PixelClick);

    const std::vector<QWidget*> attendu{Kelvane->taille1, Kelvane->taille2, Kelvane->taille3, Kelvane->num,
                                        Kelvane->groupe1, Kelvane->prec,    Kelvane->suiv,    Kelvane->groupe2};
    std::vector<QWidget*> vu;
    QWidget* w = Kelvane->taille1;
    for (int pas = 0; pas < 200 && vu.size() < attendu.size(); ++pas, w = w->nextInFocusChain())
        if (std::find(attendu.begin(), attendu.end(), w) != attendu.end()) vu.push_back(w);
    EXPECT_EQ(vu, attendu);
}

TEST_F(FenetrePrincipale, MenuSansRaccourciNiLettreSoulignee) {
    const QList<QAction*> menus = Kelvane->Menu->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->menu(), Kelvane->fichier);
    EXPECT_EQ(menus[1]->menu(), Kelvane->pt);
    EXPECT_EQ(Kelvane->fichier->title(), QStringLiteral("Fichier"));
    EXPECT_EQ(Kelvane->pt->title(), QStringLiteral("?"));
    EXPECT_EQ(Kelvane->fichier->actions(), (QList<QAction*>{Kelvane->Ouvrir, Kelvane->Enregistrer, Kelvane->Quitter1}));
    EXPECT_EQ(Kelvane->pt->actions(), QList<QAction*>{Kelvane->apropos});

    const struct {
        QAction* article;
        const char* legende;
        bool actif;
    } articles[] = {
        {Kelvane->Ouvrir, "Ouvrir", true},
        {Kelvane->Enregistrer, "Enregistrer", false},
        {Kelvane->Quitter1, "Quitter", true},
        {Kelvane->apropos, "A propos...", true},
    };
    for (const auto& a : articles) {
        SCOPED_TRACE(a.legende);
        EXPECT_EQ(a.article->text(), QString::fromUtf8(a.legende));
        EXPECT_EQ(a.article->isEnabled(), a.actif);
        EXPECT_TRUE(a.article->shortcuts().isEmpty());
        EXPECT_TRUE(QKeySequence::mnemonic(a.article->text()).isEmpty());
        EXPECT_TRUE(a.article->icon().availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(a.article->isIconVisibleInMenu());
    }
    for (QAction* m : menus) {
        EXPECT_TRUE(m->shortcuts().isEmpty());
        EXPECT_TRUE(QKeySequence::mnemonic(m->text()).isEmpty()) << m->text().toStdString();
    }

    EXPECT_EQ(Kelvane->OuvrirRom->title, QStringLiteral("Ouvrir"));
    EXPECT_EQ(Kelvane->OuvrirRom->filter, QStringLiteral("toutes roms (*.89u *.92u)|*.89u;*.9xu;*.v2u;*.tib"));
}

TEST_F(FenetrePrincipale, JaugeCacheeAvecPourcentageCentre) {
    Gauge* g = Kelvane->barre;
    EXPECT_TRUE(g->isHidden());
    EXPECT_EQ(g->minValue(), 0);
    EXPECT_EQ(g->maxValue(), 510);
    EXPECT_EQ(g->progress(), 0);
    EXPECT_EQ(g->text(), QStringLiteral("0%"));

    g->setProgress(255);
    EXPECT_EQ(g->text(), QStringLiteral("50%"));
    const QImage img = g->grab().toImage();
    EXPECT_EQ(test::pixel(img, {0, 0}), QColor(Qt::black));
    EXPECT_EQ(test::pixel(img, {5, 3}), g->foreColor());
    EXPECT_EQ(test::pixel(img, {128, 3}), g->backColor());
    // The percentage is written across the middle, in both colours.
    bool texteSurBleu = false, texteSurBlanc = false;
    for (int x = 40; x < 94; ++x)
        for (int y = 8; y < 22; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (x < 66 && c != g->foreColor()) texteSurBleu = true;
            if (x > 68 && c != g->backColor()) texteSurBlanc = true;
        }
    EXPECT_TRUE(texteSurBleu);
    EXPECT_TRUE(texteSurBlanc);
    g->setProgress(510);
    EXPECT_EQ(g->text(), QStringLiteral("100%"));

    // Shown, each visible step reaches the screen before control returns to
    // the event loop.
    demarrer();
    g->setProgress(0);
    g->show();
    QApplication::processEvents();
    const QPoint milieu = g->geometry().topLeft() + QPoint(60, 3);
    EXPECT_EQ(test::pixel(Kelvane->clientOnScreen(), milieu), g->backColor());
    g->setProgress(400);
    EXPECT_EQ(test::pixel(Kelvane->clientOnScreen(), milieu), g->foreColor());
}

bool proche(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(FenetrePrincipale, ImagesDessinees) {
    auto image = [](const QIcon& i, int cote) { return i.pixmap(cote, cote).toImage(); };
    const QImage etoile = image(Kelvane->windowIcon(), 32);
    EXPECT_EQ(etoile.size(), QSize(32, 32));
    EXPECT_TRUE(proche(etoile.pixelColor(16, 16), QColor(255, 255, 0), 100));
    EXPECT_TRUE(proche(etoile.pixelColor(16, 4), QColor(255, 220, 0), 80)); // an arm
    EXPECT_EQ(etoile.pixelColor(3, 3).alpha(), 0);                          // between the arms
    EXPECT_EQ(image(apropos->windowIcon(), 32), etoile);

    const struct {
        const char* nom;
        QImage img;
        QPoint at;
        QColor couleur;
    } cas[] = {
        {"moins", image(Kelvane->prec->icon(), 16), {7, 7}, QColor(0, 0, 255)},
        {"plus", image(Kelvane->suiv->icon(), 16), {7, 3}, QColor(0, 0, 255)},
        {"ouvrir", image(Kelvane->Ouvrir->icon(), 16), {7, 10}, QColor(255, 255, 0)},
        {"disquette", image(Kelvane->Enregistrer->icon(), 16), {7, 7}, QColor(0, 0, 0)},
        {"croix", image(Kelvane->Quitter1->icon(), 16), {7, 7}, QColor(255, 0, 0)},
        {"question", image(Kelvane->apropos->icon(), 16), {7, 3}, QColor(0, 128, 0)},
        {"question", image(Kelvane->apropos->icon(), 16), {3, 3}, QColor(255, 255, 255)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.img.size(), QSize(16, 16));
        EXPECT_EQ(c.img.pixelColor(c.at), c.couleur);
    }
    // The minus has no vertical bar, the plus has.
    EXPECT_EQ(image(Kelvane->prec->icon(), 16).pixelColor(7, 3).alpha(), 0);
}

TEST_F(FenetrePrincipale, DemarrageTaille2GrilleVide) {
    demarrer();
    EXPECT_EQ(etat.modifie, 0);
    EXPECT_EQ(etat.numcar, 1);
    EXPECT_EQ(etat.taille, 2);
    EXPECT_EQ(etat.largeur, 5);
    EXPECT_EQ(etat.hauteur, 8);

    // Only "Ouvrir", "Quitter" and "A propos..." can be used.
    for (QWidget* w : std::initializer_list<QWidget*>{Kelvane->taille1, Kelvane->taille2, Kelvane->taille3,
                                                      Kelvane->num, Kelvane->prec, Kelvane->suiv, Kelvane->PixelClick})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(Kelvane->Ouvrir->isEnabled());
    EXPECT_FALSE(Kelvane->Enregistrer->isEnabled());
    EXPECT_TRUE(Kelvane->Quitter1->isEnabled());
    EXPECT_TRUE(Kelvane->apropos->isEnabled());

    EXPECT_TRUE(Kelvane->taille1->isVisible());
    EXPECT_FALSE(Kelvane->taille2->isVisible());
    EXPECT_TRUE(Kelvane->taille3->isVisible());
    EXPECT_EQ(Kelvane->groupe2->title(), QStringLiteral("Taille 2"));

    // A press on the disabled grid does nothing.
    test::appuyerGrille(7, 7);
    EXPECT_EQ(etat.police.lire(2, 1, 1, 1), 0);
    EXPECT_EQ(etat.modifie, 0);

    for (const QImage& img : {Kelvane->clientOnScreen(), Kelvane->renderedClient()}) {
        ASSERT_FALSE(img.isNull());
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 8; ++c) {
                SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
                const bool active = c <= 5 && r <= 8;
                EXPECT_EQ(test::pixel(img, test::centreCellule(c, r)), active ? QColor(Qt::white) : test::faceBouton());
                EXPECT_EQ(test::pixel(img, test::coinCellule(c, r)), active ? test::gris() : test::faceBouton());
                EXPECT_EQ(test::pixel(img, test::coinCellule(c, r) + QPoint(14, 14)),
                          active ? test::gris() : test::faceBouton());
            }
    }
}

} // namespace
