// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <set>

#include <gtest/gtest.h>

#include "core/jeu_calculatrice.h"

namespace kelvane {
namespace {

// Every exchange round-trips only if no two codes share a character.
TEST(JeuCalculatrice, UnCaractereParCodeEtRetourExact) {
    std::set<char32_t> vus;
    for (int code = 1; code <= 255; ++code) {
        const char32_t point = pointDeCode(code);
        SCOPED_TRACE(code);
        EXPECT_NE(point, 0u);
        EXPECT_TRUE(vus.insert(point).second);
        EXPECT_EQ(codeDePoint(point), code);
    }
    EXPECT_EQ(vus.size(), 255u);
    EXPECT_EQ(pointDeCode(0), 0u);
    EXPECT_EQ(pointDeCode(256), 0u);
    EXPECT_EQ(pointDeCode(-1), 0u);
}

TEST(JeuCalculatrice, CodesQuiNeSontPasDuLatin1) {
    const struct {
        int code;
        char32_t point;
    } cas[] = {
        {1, U'␁'},   {14, U'\U0001F512'}, {16, U'▪'},  {15, U'✓'},  {31, U'∈'},  {32, U' '},
        {65, U'A'},  {127, U'◆'},         {128, U'α'}, {140, U'π'}, {151, U'ⅈ'}, {154, U'\uE09A'},
        {159, U'∠'}, {160, U'…'},         {168, U'√'}, {173, U'−'}, {177, U'⁺'}, {180, U'⁻'},
        {184, U'ˣ'}, {188, U'∂'},         {189, U'∫'}, {190, U'∞'}, {233, U'é'}, {255, U'ÿ'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pointDeCode(c.code), c.point);
    }
}

// Characters the calculator does not draw, among them the Latin-1 ones its
// codes replace, have no code.
TEST(JeuCalculatrice, CaracteresAbsents) {
    for (char32_t point : {U'\0', U'\t', U'\n', U'\x7F', U'\xA0', U'\xA8', U'\xB1', U'\xBC', U'€', U'\U0002D48A',
                           U'\U0001D48A', U'\u25FE', char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
        SCOPED_TRACE(unsigned(point));
        EXPECT_EQ(codeDePoint(point), 0);
    }
}

// Readers take what Unicode writes otherwise; the table itself stays one
// to one, so writers never give these forms.
TEST(JeuCalculatrice, FormesCompatibles) {
    EXPECT_EQ(codeDeForme(U'μ'), 181); // the Greek letter for the micro sign
    EXPECT_EQ(codeDeForme(U'µ'), 181);
    EXPECT_EQ(codeDeForme(U'A'), 65);
    EXPECT_EQ(codeDeForme(U'€'), 0);
    EXPECT_EQ(codeDePoint(U'μ'), 0);
    EXPECT_EQ(codeAvecMacron(U'x'), 154);
    EXPECT_EQ(codeAvecMacron(U'y'), 155);
    EXPECT_EQ(codeAvecMacron(U'z'), 0);
    EXPECT_EQ(codeAvecMacron(U'X'), 0);
}

} // namespace
} // namespace kelvane
