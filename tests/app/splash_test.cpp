/*
 * Checks the splash picture from the arithmetic on one pixel up to the window on screen. The first
 * tests give known colours to premultiply::pixel and premultiply::image. The window test then uses
 * the same pixel function to work out what the picture of TSplash must hold, so it relies on the
 * earlier ones.
 */
#include "app/splash_window.h"
#include "platform/premultiply.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct PixelCase {
    QRgb straight;
    QRgb premultiplied;
};

// GoogleTest finds this by the argument's type and prints a failing case as red, green, blue,
// alpha instead of raw bytes.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << qRed(c.straight) << ',' << qGreen(c.straight) << ',' << qBlue(c.straight) << ','
        << qAlpha(c.straight);
}

class Premultiply : public ::testing::TestWithParam<PixelCase> {};

TEST_P(Premultiply, EachColourChannelIsScaledByAlphaAndTruncated) {
    const PixelCase c = GetParam();
    EXPECT_EQ(premultiply::pixel(c.straight), c.premultiplied);
}

// The first case: 200 * 128 / 255 = 100.39, 100 gives 50.20 and 50 gives 25.10, cut to 100, 50 and
// 25. In the last, alpha 1 leaves 1 of 255, but 254 / 255 = 0.996 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Pixels, Premultiply,
    ::testing::Values(PixelCase{qRgba(200, 100, 50, 128), qRgba(100, 50, 25, 128)},
                      PixelCase{qRgba(255, 255, 255, 0), qRgba(0, 0, 0, 0)},     // fully transparent
                      PixelCase{qRgba(12, 34, 56, 255), qRgba(12, 34, 56, 255)}, // opaque: unchanged
                      PixelCase{qRgba(10, 10, 10, 254),
                                qRgba(9, 9, 9, 254)}, // 9.96: integer part, not rounded
                      PixelCase{qRgba(255, 1, 254, 1), qRgba(1, 0, 0, 1)}));

TEST(Premultiply, WholePictureIsConvertedPixelByPixel) {
    QImage straight(2, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(200, 100, 50, 128));
    straight.setPixel(1, 0, qRgba(10, 10, 10, 254));
    const QImage out = premultiply::image(straight);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(0));
    EXPECT_EQ(line[0], qRgba(100, 50, 25, 128));
    EXPECT_EQ(line[1], qRgba(9, 9, 9, 254));
}

TEST(Splash, IsABorderlessTopMostWindowShapedByThePicture) {
    const QImage resource(QStringLiteral(":/Login"));
    ASSERT_EQ(resource.size(), QSize(600, 328));
    ASSERT_TRUE(resource.hasAlphaChannel());
    TSplash splash;
    EXPECT_EQ(splash.size(), QSize(600, 328));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.testAttribute(Qt::WA_TranslucentBackground));
    // The corners are transparent (rounded shape), the middle opaque; both painted premultiplied.
    const QImage straight = resource.convertToFormat(QImage::Format_ARGB32);
    // The point (4, 4) is held only to the formula; the alpha of the other two is also fixed
    // below.
    for (const QPoint p : {QPoint(0, 0), QPoint(300, 164), QPoint(4, 4)}) {
        const QRgb expected = premultiply::pixel(straight.pixel(p));
        EXPECT_EQ(reinterpret_cast<const QRgb*>(splash.picture().constScanLine(p.y()))[p.x()], expected);
    }
    EXPECT_EQ(qAlpha(straight.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(straight.pixel(300, 164)), 255);
}

TEST(Splash, StaysForItsTimeThenCloses) {
    QElapsedTimer clock;
    clock.start();
    TSplash::showFor(150);
    // showFor returns only when the time is up. The upper bound leaves room for a slow machine.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 1500);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TSplash*>(w) && w->isVisible());
}

} // namespace
