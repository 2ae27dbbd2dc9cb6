// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Our PNG files against another implementation: Qt GUI decodes what we
// write, and writes every colour type and depth we must read.
#include <cstdlib>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include "formats/png.h"

namespace kelvane::formats {
namespace {

QImage decoder(const std::string& png) {
    return QImage::fromData(QByteArray(png.data(), qsizetype(png.size())), "PNG");
}

std::string coder(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, "PNG"));
    return octets.toStdString();
}

// Every byte value in each channel, rows of different content.
Pixels motif(std::uint32_t l, std::uint32_t h, Pixels::Canaux canaux) {
    Pixels p(l, h, canaux);
    for (std::size_t i = 0; i < p.octets.size(); ++i) p.octets[i] = std::uint8_t(i * 7 + i / 13);
    return p;
}

TEST(Png, EncodeGrisEtRvbPixelPourPixel) {
    for (const auto canaux : {Pixels::Canaux::Gris, Pixels::Canaux::Rvb}) {
        SCOPED_TRACE(int(canaux));
        const Pixels p = motif(37, 23, canaux);
        const std::string png = encoderPng(p);
        const QImage image = decoder(png);
        ASSERT_EQ(image.size(), QSize(37, 23));
        EXPECT_EQ(image.isGrayscale(), canaux == Pixels::Canaux::Gris);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) {
                const std::size_t k = (std::size_t(y) * 37 + std::size_t(x)) * p.parPixel();
                const QRgb attendu = canaux == Pixels::Canaux::Gris
                                         ? qRgb(p.octets[k], p.octets[k], p.octets[k])
                                         : qRgb(p.octets[k], p.octets[k + 1], p.octets[k + 2]);
                ASSERT_EQ(image.pixel(x, y), attendu) << x << ", " << y;
            }
        // And our own reader gives the pixels back.
        const Pixels relu = decoderPngSurBlanc(png);
        for (std::size_t i = 0; i < std::size_t(37 * 23); ++i)
            ASSERT_EQ(relu.octets[3 * i], p.octets[i * p.parPixel()]) << i;
    }
}

TEST(Png, EncodeRefuseUnTamponIncoherent) {
    Pixels court(4, 4, Pixels::Canaux::Rvb);
    court.octets.pop_back();
    EXPECT_THROW(encoderPng(court), ErreurFormat);
    EXPECT_THROW(encoderPng(Pixels(0, 4, Pixels::Canaux::Gris)), ErreurFormat);
}

// The same picture (opaque colours, greys, and every degree of transparency)
// saved by Qt in each PNG colour type and depth reads as Qt reads it,
// composited over white.
TEST(Png, DecodeChaqueTypeEtProfondeurSurBlanc) {
    QImage source(64, 9, QImage::Format_ARGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y,
                            y < 3   ? qRgb(x * 4, 255 - x * 4, (x * 37) % 256)
                            : y < 6 ? qRgba(x * 4, x * 4, x * 4, 255)
                                    : qRgba(200, x, 30, x * 4 + 3));
    struct Cas {
        const char* nom;
        QImage image;
        int tolerance; // 16-bit channels are rounded to 8 bits either way
    };
    const Cas cas[] = {
        {"RVB 8 bits", source.convertToFormat(QImage::Format_RGB32), 0},
        {"RVBA 8 bits", source, 0},
        {"RVBA 16 bits", source.convertToFormat(QImage::Format_RGBA64), 1},
        {"gris 8 bits", source.convertToFormat(QImage::Format_Grayscale8), 0},
        {"gris 16 bits", source.convertToFormat(QImage::Format_Grayscale16), 1},
        {"palette avec transparence", source.convertToFormat(QImage::Format_Indexed8), 0},
        {"noir et blanc 1 bit", source.convertToFormat(QImage::Format_Mono), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string png = coder(c.image);
        const QImage qt = decoder(png).convertToFormat(QImage::Format_ARGB32);
        const Pixels lu = decoderPngSurBlanc(png);
        ASSERT_EQ(lu.largeur, 64u);
        ASSERT_EQ(lu.hauteur, 9u);
        ASSERT_EQ(lu.canaux, Pixels::Canaux::Rvb);
        int fautes = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 64 && fautes < 5; ++x) {
                const QRgb q = qt.pixel(x, y);
                const auto surBlanc = [&](int v) { return (v * qAlpha(q) + 255 * (255 - qAlpha(q))) / 255; };
                const int attendu[3] = {surBlanc(qRed(q)), surBlanc(qGreen(q)), surBlanc(qBlue(q))};
                for (std::size_t k = 0; k < 3; ++k) {
                    const int v = lu.octets[(std::size_t(y) * 64 + std::size_t(x)) * 3 + k];
                    if (std::abs(v - attendu[k]) > c.tolerance) {
                        ADD_FAILURE() << "(" << x << ", " << y << ") canal " << k << " : " << v << " au lieu de "
                                      << attendu[k];
                        ++fautes;
                    }
                }
            }
    }
}

} // namespace
} // namespace kelvane::formats
