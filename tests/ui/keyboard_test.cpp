// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard, with real key events: chords in the number box, and Enter on
// a focused push button.
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <utility>

#include "support.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

using namespace kelvane::forms;

namespace {

class Clavier : public test::AvecFenetres {
protected:
    void SetUp() override {
        AvecFenetres::SetUp();
        demarrer();
        activerEdition();
    }

    // The number box holding `texte` (its undo history empty), focused, the
    // cursor at `curseur`.
    void preparerNumero(const QString& texte, int curseur) {
        Kelvane->num->setText(QStringLiteral("3"));
        Kelvane->num->setText(texte);
        Kelvane->num->setFocus();
        Kelvane->num->setCursorPosition(curseur);
        boites.vues.clear();
    }
};

// A chord with Alt or Ctrl belongs to the window, whose menu has no access
// letters: it types nothing, deletes nothing, and the glyph stays.
TEST_F(Clavier, LesAccordsAltEtCtrlNeChangentPasLeNumero) {
    const struct {
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {
        {Qt::Key_F, Qt::AltModifier},
        {Qt::Key_5, Qt::AltModifier},
        {Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_X, Qt::AltModifier}, // a hexadecimal prefix
        {Qt::Key_Space, Qt::AltModifier},
        {Qt::Key_5, Qt::ControlModifier},
        {Qt::Key_Backspace, Qt::ControlModifier}, // the word before the cursor
        {Qt::Key_Delete, Qt::ControlModifier},    // the word after it
        {Qt::Key_K, Qt::ControlModifier},         // line deletions on some desktops
        {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_F, Qt::MetaModifier},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QKeySequence(c.touche | c.modificateurs).toString().toStdString());
        preparerNumero(QStringLiteral("17"), 1);
        QTest::keyClick(Kelvane->num, c.touche, c.modificateurs);
        EXPECT_EQ(Kelvane->num->text(), QStringLiteral("17"));
        EXPECT_EQ(etat.numcar, 17);
        EXPECT_TRUE(boites.vues.empty());
    }
}

// The box's own editing shortcuts keep working (redo is none of them: the
// text stays as undo left it); moving the cursor with Ctrl too.
TEST_F(Clavier, LesRaccourcisDEditionDuNumeroMarchent) {
    preparerNumero(QStringLiteral("17"), 2);
    QTest::keyClick(Kelvane->num, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->cursorPosition(), 0);
    QTest::keyClick(Kelvane->num, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->selectedText(), QStringLiteral("17"));
    QTest::keyClick(Kelvane->num, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("17"));
    QTest::keyClick(Kelvane->num, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(Kelvane->num, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->text(), QStringLiteral("42"));
    EXPECT_EQ(etat.numcar, 42);
    QTest::keyClick(Kelvane->num, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->text(), QString());
    QTest::keyClick(Kelvane->num, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Kelvane->num, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Kelvane->num->text(), QString());
    EXPECT_TRUE(boites.vues.empty());
}

// AltGr comes as Ctrl+Alt on some systems, or as a group switch: the
// character it makes is typed (here a "@", which is no number).
TEST_F(Clavier, AltGrTapeSonCaractere) {
    for (Qt::KeyboardModifiers m :
         {Qt::ControlModifier | Qt::AltModifier, Qt::KeyboardModifiers(Qt::GroupSwitchModifier)}) {
        preparerNumero(QStringLiteral("17"), 1);
        QTest::keyClick(Kelvane->num, '@', m);
        EXPECT_EQ(Kelvane->num->text(), QStringLiteral("1@7"));
        ASSERT_EQ(boites.vues.size(), 1u);
        EXPECT_EQ(boites.vues[0].text, QStringLiteral("'1@7' n'est pas une valeur entière correcte."));
    }
}

// Enter in the number box presses nothing and changes nothing.
TEST_F(Clavier, EntreeDansLeNumeroNeFaitRien) {
    for (auto [touche, m] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                             std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        preparerNumero(QStringLiteral("17"), 2);
        QTest::keyClick(Kelvane->num, touche, m);
        EXPECT_EQ(Kelvane->num->text(), QStringLiteral("17"));
        EXPECT_EQ(etat.numcar, 17);
        EXPECT_EQ(etat.taille, 2);
        EXPECT_TRUE(Kelvane->num->hasFocus());
        EXPECT_TRUE(boites.vues.empty());
    }
}

// The focused push button is pressed by Return and by the keypad's Enter as
// by Space; not by Enter with Shift, Ctrl or Alt held.
TEST_F(Clavier, EntreeAppuieSurLeBoutonQuiALeFocus) {
    const struct {
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        bool appuie;
    } cas[] = {
        {Qt::Key_Return, {}, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, {}, true},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Return, Qt::AltModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QKeySequence(c.touche | c.modificateurs).toString().toStdString());
        Kelvane->num->setText(QStringLiteral("10"));
        Kelvane->prec->setFocus();
        QTest::keyClick(Kelvane->prec, c.touche, c.modificateurs);
        EXPECT_EQ(Kelvane->num->text(), c.appuie ? QStringLiteral("9") : QStringLiteral("10"));

        Kelvane->num->setText(QStringLiteral("10"));
        Kelvane->suiv->setFocus();
        QTest::keyClick(Kelvane->suiv, c.touche, c.modificateurs);
        EXPECT_EQ(Kelvane->num->text(), c.appuie ? QStringLiteral("11") : QStringLiteral("10"));

        Kelvane->settaille(2);
        Kelvane->taille3->setFocus();
        QTest::keyClick(Kelvane->taille3, c.touche, c.modificateurs);
        EXPECT_EQ(etat.taille, c.appuie ? 3 : 2);
        Kelvane->settaille(3);
        Kelvane->taille2->setFocus();
        QTest::keyClick(Kelvane->taille2, c.touche, c.modificateurs);
        EXPECT_EQ(etat.taille, c.appuie ? 2 : 3);
    }
    EXPECT_TRUE(boites.vues.empty());
}

TEST_F(Clavier, EntreeAppuieSurOKDansLAPropos) {
    for (auto [touche, m] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                             std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        Kelvane->aproposClick();
        ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
        apropos->OKButton->setFocus();
        QTest::keyClick(apropos->OKButton, touche, m);
        EXPECT_FALSE(apropos->isVisible());
    }
}

} // namespace
