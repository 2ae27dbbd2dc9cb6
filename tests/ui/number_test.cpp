// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The character number: text changes, typed or set, the minus and plus
// buttons, range corrections and conversion errors through the error box.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/forms/application.h"
#include "support.h"
#include "ui/main.h"

using namespace kelvane::forms;

namespace {

class Numero : public test::AvecFenetres {
protected:
    void SetUp() override {
        AvecFenetres::SetUp();
        // Each size-2 glyph n shows n in binary on its first two rows.
        for (int n = 1; n <= 255; ++n)
            for (int bit = 0; bit < 8; ++bit)
                etat.police.ecrire(2, n, bit < 5 ? 1 : 2, bit < 5 ? bit + 1 : bit - 4, (n >> bit) & 1);
        demarrer();
        activerEdition();
    }

    // The glyph number read back from the pixels of an image of the window.
    static int glypheAffiche(const QImage& img) {
        int n = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const QColor c = test::pixel(img, test::centreCellule(bit < 5 ? bit + 1 : bit - 4, bit < 5 ? 1 : 2));
            if (c == QColor(Qt::black))
                n |= 1 << bit;
            else if (c != QColor(Qt::white))
                return -1;
        }
        return n;
    }
    int glypheAffiche() const { return glypheAffiche(Kelvane->clientOnScreen()); }

    QString erreur(const char* texte) {
        return QString::fromUtf8("'") + QString::fromUtf8(texte)
               + QString::fromUtf8("' n'est pas une valeur entière correcte.");
    }
};

TEST_F(Numero, LeTexteChoisitLeGlypheDansLesLimites) {
    ASSERT_EQ(glypheAffiche(), 1);
    const struct {
        const char* saisi;
        const char* texte; // after the change
        int glyphe;
        bool enErreur;
    } cas[] = {
        {"0", "1", 1, false},     {"-5", "1", 1, false},      {"256", "255", 255, false}, {"999", "255", 255, false},
        {"007", "007", 7, false}, {"$FF", "$FF", 255, false}, {"x1F", "x1F", 31, false},  {" 5", " 5", 5, false},
        {"-0", "1", 1, false},    {"12a", "12a", 3, true},    {"5 ", "5 ", 3, true},      {"", "", 3, false},
        {"+", "+", 3, true},      {"$", "$", 3, false},       {" 0x", " 0x", 3, false},   {"$G", "$G", 3, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "'" << c.saisi << "'");
        Kelvane->num->setText(QStringLiteral("3"));
        ASSERT_EQ(etat.numcar, 3);
        boites.vues.clear();

        Kelvane->num->setText(QString::fromUtf8(c.saisi));
        EXPECT_EQ(Kelvane->num->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(etat.numcar, c.glyphe);
        EXPECT_EQ(glypheAffiche(), c.glyphe);
        EXPECT_EQ(glypheAffiche(Kelvane->renderedClient()), c.glyphe);
        if (c.enErreur) {
            ASSERT_EQ(boites.vues.size(), 1u);
            EXPECT_EQ(boites.vues[0].type, MsgType::Error);
            EXPECT_EQ(boites.vues[0].caption, Application->Title());
            EXPECT_EQ(boites.vues[0].text, erreur(c.saisi));
        } else {
            EXPECT_TRUE(boites.vues.empty());
        }
    }
    EXPECT_EQ(etat.taille, 2);
}

TEST_F(Numero, MoinsEtPlus) {
    const struct {
        const char* avant;
        BitButton* TKelvane::*bouton;
        const char* apres;
        int glyphe;
        bool enErreur;
    } cas[] = {
        {"1", &TKelvane::prec, "1", 1, false},     {"255", &TKelvane::suiv, "255", 255, false},
        {"007", &TKelvane::suiv, "8", 8, false},   {"9", &TKelvane::prec, "8", 8, false},
        {"$10", &TKelvane::prec, "15", 15, false}, {"", &TKelvane::prec, "", 3, true},
        {"", &TKelvane::suiv, "", 3, true},        {"12a", &TKelvane::suiv, "12a", 3, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "'" << c.avant << "'");
        Kelvane->num->setText(QStringLiteral("3"));
        Kelvane->num->setText(QString::fromUtf8(c.avant));
        boites.vues.clear();

        QTest::mouseClick(Kelvane->*c.bouton, Qt::LeftButton);
        EXPECT_EQ(Kelvane->num->text(), QString::fromUtf8(c.apres));
        EXPECT_EQ(etat.numcar, c.glyphe);
        EXPECT_EQ(glypheAffiche(), c.glyphe);
        if (c.enErreur) {
            ASSERT_EQ(boites.vues.size(), 1u);
            EXPECT_EQ(boites.vues[0].text, erreur(c.avant));
        } else {
            EXPECT_TRUE(boites.vues.empty());
        }
    }
}

TEST_F(Numero, LeMemeTexteNeDeclencheRienEtLaSaisieEstLimiteeATroisCaracteres) {
    etat.numcar = 42; // would be overwritten by a run
    Kelvane->num->setText(QStringLiteral("1"));
    EXPECT_EQ(etat.numcar, 42);

    Kelvane->num->setFocus();
    Kelvane->num->selectAll();
    QTest::keyClicks(Kelvane->num, QStringLiteral("12345"));
    EXPECT_EQ(Kelvane->num->text(), QStringLiteral("123"));
    EXPECT_EQ(etat.numcar, 123);
    EXPECT_EQ(glypheAffiche(), 123);

    // Typing a letter is a conversion error; the text stays as typed.
    QTest::keyClick(Kelvane->num, Qt::Key_Backspace);
    QTest::keyClicks(Kelvane->num, QStringLiteral("z"));
    EXPECT_EQ(Kelvane->num->text(), QStringLiteral("12z"));
    EXPECT_EQ(etat.numcar, 12);
    EXPECT_EQ(glypheAffiche(), 12);
    ASSERT_EQ(boites.vues.size(), 1u);
    EXPECT_EQ(boites.vues[0].text, erreur("12z"));
}

// Typed key by key into the box, as a user does: every intermediate text
// runs the handler, corrections happen as soon as a text is out of range,
// and a text that is not a number shows the error and stays as typed.
TEST_F(Numero, SaisieAuClavier) {
    const struct {
        const char* avant;
        int debut, longueur; // the selection replaced by the typing
        const char* frappes; // '\b' is Backspace
        const char* texte;
        int glyphe;
        std::vector<const char*> erreurs;
    } cas[] = {
        {"3", 0, 1, "0", "1", 1, {}},           {"3", 0, 1, "-5", "1", 1, {"-"}},
        {"3", 0, 1, "256", "255", 255, {}},     {"3", 0, 1, "999", "255", 255, {}},
        {"3", 0, 1, "$FF", "$FF", 255, {}},     {"3", 0, 1, "x1F", "x1F", 31, {}},
        {"3", 0, 1, "X7", "X7", 7, {}},         {"3", 0, 1, " $A", " $A", 10, {" "}},
        {"3", 0, 1, "$G", "$G", 3, {"$G"}},     {"3", 0, 1, "z", "z", 3, {"z"}},
        {"3", 0, 1, "$\b9", "9", 9, {}},   // a prefix typed, then taken back
        {"07", 1, 1, "xF", "0xF", 15, {}}, // a typed 0 alone would become 1 at once
        {"07", 1, 1, "X", "0X", 7, {}},         {"3", 0, 1, " 5", " 5", 5, {" "}},
        {"3", 0, 1, "12a", "12a", 12, {"12a"}}, {"3", 0, 1, "5 ", "5 ", 5, {"5 "}},
        {"7", 0, 0, "00", "007", 7, {}},    // typed in front of the 7
        {"123", 1, 2, "0", "10", 10, {}},   // selection replaced
        {"200", 0, 3, "0", "1", 1, {}},     // replaced by an out-of-range text
        {"25", 2, 0, "9", "255", 255, {}},  // 259 is corrected at once
        {"255", 3, 0, "\b\b\b", "", 2, {}}, // emptied: the last glyph stays
        {"3", 1, 0, "\b0", "1", 1, {}},     // emptied, then 0
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "'" << c.avant << "' + '" << c.frappes << "'");
        Kelvane->num->setText(QStringLiteral("3"));
        Kelvane->num->setText(QString::fromUtf8(c.avant));
        Kelvane->num->setFocus();
        Kelvane->num->setSelection(c.debut, c.longueur);
        boites.vues.clear();

        for (const char* f = c.frappes; *f; ++f) {
            if (*f == '\b')
                QTest::keyClick(Kelvane->num, Qt::Key_Backspace);
            else
                QTest::keyClicks(Kelvane->num, QString(QLatin1Char(*f)));
        }
        EXPECT_EQ(Kelvane->num->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(etat.numcar, c.glyphe);
        EXPECT_EQ(glypheAffiche(), c.glyphe);
        EXPECT_EQ(glypheAffiche(Kelvane->renderedClient()), c.glyphe);
        ASSERT_EQ(boites.vues.size(), c.erreurs.size());
        for (std::size_t i = 0; i < c.erreurs.size(); ++i) EXPECT_EQ(boites.vues[i].text, erreur(c.erreurs[i]));
    }
}

TEST_F(Numero, LaTailleResteQuandLeNumeroChange) {
    Kelvane->settaille(3);
    etat.police.ecrire(3, 200, 10, 7, 1);
    Kelvane->num->setText(QStringLiteral("200"));
    EXPECT_EQ(etat.taille, 3);
    EXPECT_EQ(etat.numcar, 200);
    EXPECT_EQ(test::pixel(Kelvane->clientOnScreen(), test::centreCellule(7, 10)), QColor(Qt::black));
}

TEST_F(Numero, UneErreurNArretePasLaBoucle) {
    QTimer::singleShot(0, Kelvane, [] {
        Kelvane->num->setFocus();
        Kelvane->num->selectAll();
        QTest::keyClicks(Kelvane->num, QStringLiteral("4a"));
    });
    QTimer::singleShot(10, Kelvane, [] { QTest::mouseClick(Kelvane->suiv, Qt::LeftButton); });
    QTimer::singleShot(20, Kelvane, [] {
        Kelvane->num->setText(QStringLiteral("9"));
        Application->Terminate();
    });
    QTimer::singleShot(5000, Kelvane, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(Application->RunLoop(), 0);
    ASSERT_EQ(boites.vues.size(), 2u);
    EXPECT_EQ(boites.vues[0].text, erreur("4a"));
    EXPECT_EQ(boites.vues[1].text, erreur("4a"));
    EXPECT_EQ(etat.numcar, 9);
    EXPECT_EQ(glypheAffiche(), 9);
}

} // namespace
