// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window: layout, texts, and its show / hide / show cycle beside
// the usable main window.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/forms/application.h"
#include "support.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

using namespace kelvane::forms;

namespace {

// Checks a secondary window against its fixed layout and through repeated showing and hiding,
// while a main window stays in use beside it. The fixture adds nothing to its base and only gives
// the tests their group name. The layout test inspects the window while it is still hidden; the
// others call demarrer() before showing anything. In those, each step starts from the visibility,
// position or activation the previous one left, so the steps can't be reordered freely.
class FenetreAPropos : public test::AvecFenetres {};

TEST_F(FenetreAPropos, Disposition) {
    EXPECT_EQ(apropos->windowTitle(), QStringLiteral("A propos"));
    EXPECT_EQ(apropos->client()->size(), QSize(314, 232));
    const Qt::WindowFlags f = apropos->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(apropos->windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(apropos->isHidden());
    EXPECT_EQ(apropos->palette().color(QPalette::Window), buttonFaceColor());
    EXPECT_EQ(apropos->palette().color(QPalette::WindowText), windowTextColor());

    // Places are relative to the parent widget: txt1 at (88, 16) inside cadre, itself at (8, 8),
    // lies at (96, 24) in the client area. An empty {} text is a null QString, which tells the
    // loop to skip the text comparison.
    const struct {
        const char* nom;
        QWidget* w;
        QWidget* parent;
        QRect place;
        QString texte;
    } controles[] = {
        {"cadre", apropos->cadre, apropos->client(), {8, 8, 297, 177}, {}},
        {"ProgramIcon", apropos->ProgramIcon, apropos->cadre, {24, 16, 41, 41}, {}},
        {"txt1", apropos->txt1, apropos->cadre, {88, 16, 43, 13}, "Kelvane"},
        {"txt2", apropos->txt2, apropos->cadre, {88, 40, 58, 13}, "version 1.00"},
        {"txt3", apropos->txt3, apropos->cadre, {8, 80, 236, 13}, "Editeur de police de carctères pour TI89 et TI 92+"},
        {"txt4", apropos->txt4, apropos->cadre, {8, 96, 205, 26}, apropos->txt4->text()},
        {"txt5", apropos->txt5, apropos->cadre, {8, 128, 126, 13}, "Distribué en exclusivité par"},
        {"txt6", apropos->txt6, apropos->cadre, {144, 128, 138, 13}, "https://www.example.org/kelvane"},
        {"Label1", apropos->Label1, apropos->cadre, {128, 152, 105, 13}, " et https://example.net"},
        {"OKButton", apropos->OKButton, apropos->client(), {111, 196, 75, 25}, "OK"},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.w->parentWidget(), c.parent);
        EXPECT_EQ(c.w->geometry(), c.place);
        // Only labels are compared here; the cast gives null for the button, so its text is
        // checked separately after the loop.
        if (auto* l = qobject_cast<QLabel*>(c.w); l && !c.texte.isNull()) {
            EXPECT_EQ(l->text(), c.texte);
        }
    }
    EXPECT_EQ(QString::fromLatin1(kelvane::kSiteDistribution), apropos->txt6->text());
    EXPECT_TRUE(apropos->txt3->wordWrap());
    EXPECT_TRUE(apropos->txt4->wordWrap());
    EXPECT_TRUE(apropos->txt4->text().contains(QStringLiteral("@example.org")));
    EXPECT_EQ(apropos->OKButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(apropos->OKButton->isDefault());
    EXPECT_TRUE(apropos->ProgramIcon->hasScaledContents());
    ASSERT_FALSE(apropos->ProgramIcon->pixmap().isNull());
}

TEST_F(FenetreAPropos, MontreeCacheeMontreeSansBloquerLaFenetrePrincipale) {
    demarrer();
    Kelvane->apropos->trigger(); // the menu item
    ASSERT_TRUE(QTest::qWaitForWindowExposed(apropos));
    EXPECT_TRUE(apropos->isVisible());
    EXPECT_FALSE(apropos->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Centred on the screen the first time.
    const QRect ecran = apropos->screen()->geometry();
    // The tolerance is on |dx| + |dy|, which absorbs integer rounding of the centres: off by (1,
    // 1) passes, by (2, 1) fails.
    EXPECT_LE((apropos->frameGeometry().center() - ecran.center()).manhattanLength(), 2);

    // The main window stays usable meanwhile.
    Kelvane->num->setEnabled(true);
    // No events are processed before the next check, so the new text must reach etat.numcar during
    // setText itself.
    Kelvane->num->setText(QStringLiteral("9"));
    EXPECT_EQ(etat.numcar, 9);

    // OK hides it; shown again it is where it was left.
    apropos->move(30, 40);
    QTest::mouseClick(apropos->OKButton, Qt::LeftButton);
    EXPECT_FALSE(apropos->isVisible());
    Kelvane->aproposClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(apropos));
    // (30, 40) is away from the centre, so centring again on a later showing would fail here.
    EXPECT_EQ(apropos->pos(), QPoint(30, 40));

    // Enter presses OK.
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
    QTest::keyClick(apropos, Qt::Key_Return);
    EXPECT_FALSE(apropos->isVisible());

    // The close box hides it too, and the program goes on.
    Kelvane->aproposClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(apropos));
    // Both start at the opposite of what is expected below, so the test fails if the callback
    // never runs.
    bool fermee = false, terminee = true;
    // Runs once the loop has started. Terminated() must be read before Terminate(), which is what
    // then ends the loop.
    QTimer::singleShot(0, apropos, [&] {
        fermee = apropos->close();
        terminee = Application->Terminated();
        Application->Terminate();
    });
    // Watchdog: a loop that doesn't end exits with 99 after five seconds and fails the check for 0
    // instead of hanging.
    QTimer::singleShot(5000, apropos, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(Application->RunLoop(), 0);
    EXPECT_TRUE(fermee);
    EXPECT_FALSE(terminee);
    EXPECT_FALSE(apropos->isVisible());
    EXPECT_TRUE(Kelvane->isVisible());
    EXPECT_EQ(apropos->pos(), QPoint(30, 40));
}

TEST_F(FenetreAPropos, RameneeAuPremierPlanEtEtatInchange) {
    demarrer();
    // Size 2, glyph 1, row 1, column 1 is set, and the document marked modified, so that a reset
    // of either would show in the final checks.
    etat.police.ecrire(2, 1, 1, 1, 1);
    etat.modifie = 1;
    Kelvane->aproposClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
    // The main window must take activation first, otherwise the later wait for the about window
    // would succeed without it being brought forward.
    Kelvane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Kelvane));
    EXPECT_TRUE(apropos->isVisible());

    // Already shown: it comes forward again.
    Kelvane->aproposClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
    Kelvane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Kelvane));

    EXPECT_EQ(etat.numcar, 1);
    EXPECT_EQ(etat.taille, 2);
    EXPECT_EQ(etat.modifie, 1);
    EXPECT_EQ(test::pixel(Kelvane->clientOnScreen(), test::centreCellule(1, 1)), QColor(Qt::black));
}

} // namespace
