// The page's CSS pixels against the game's screen pixels: a wrong flip or scale here sends every
// touch to the wrong button and lays the UI under a phone's notch.
#include <gtest/gtest.h>

#include "../../src/backends/web/canvas_geometry.h"

namespace soiree::web {
namespace {

TEST(WebCanvasGeometry, TheDrawingBufferFollowsThePixelRatioWithinItsBounds) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        int width, height;
    };
    for (const Case& c : {Case{390, 844, 1.0, 390, 844}, Case{390, 844, 2.0, 780, 1688},
                          Case{390, 844, 3.0, 780, 1688},   // capped at two
                          Case{1280, 720, 0.5, 1280, 720},  // never below one pixel per CSS pixel
                          Case{0, 0, 2.0, 1, 1}, Case{100.3, 50.2, 1.5, 150, 75}}) {
        const CanvasSize size = DrawingBufferFor(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(size.width, c.width) << c.cssWidth << " x " << c.ratio;
        EXPECT_EQ(size.height, c.height) << c.cssHeight << " x " << c.ratio;
    }
}

TEST(WebCanvasGeometry, TheWorldIsDrawnAtMostOnePixelPerCssPixelAndNeverAboveTheCanvas) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        int width, height;
    };
    for (const Case& c : {Case{390, 844, 2.0, 390, 844},  // a phone: a quarter of the pixels
                          Case{390, 844, 1.5, 390, 844}, Case{1280, 720, 1.0, 1280, 720},
                          Case{100.3, 50.2, 2.0, 100, 50}, Case{0, 0, 2.0, 1, 1}}) {
        const PixelSize world = WorldSizeFor(DrawingBufferFor(c.cssWidth, c.cssHeight, c.ratio));
        EXPECT_EQ(world.width, c.width) << c.cssWidth << " x " << c.ratio;
        EXPECT_EQ(world.height, c.height) << c.cssHeight << " x " << c.ratio;
    }
}

TEST(WebCanvasGeometry, APointerLandsOnThePixelUnderItWithYUp) {
    const CanvasSize canvas = DrawingBufferFor(390, 844, 2.0);
    EXPECT_EQ(CanvasPixel(canvas, 0, 0), Vector2(0.0f, 1688.0f));     // top-left corner of the page
    EXPECT_EQ(CanvasPixel(canvas, 390, 844), Vector2(780.0f, 0.0f));  // bottom-right
    EXPECT_EQ(CanvasPixel(canvas, 50, 810), Vector2(100.0f, 68.0f));
}

TEST(WebCanvasGeometry, TheSafeAreaKeepsClearOfEachInsetOnItsOwnSide) {
    const CanvasSize portrait = DrawingBufferFor(390, 844, 2.0);
    // A notch above, a home bar below.
    EXPECT_EQ(SafeAreaOf(portrait, {.top = 47, .bottom = 34}),
              (Rect{0.0f, 68.0f, 780.0f, 1688.0f - 94.0f - 68.0f}));
    const CanvasSize landscape = DrawingBufferFor(844, 390, 1.0);
    EXPECT_EQ(SafeAreaOf(landscape, {.right = 10, .bottom = 21, .left = 47}),
              (Rect{47.0f, 21.0f, 844.0f - 57.0f, 390.0f - 21.0f}));
}

TEST(WebCanvasGeometry, NoInsetsOrImpossibleOnesGiveTheWholeCanvas) {
    const CanvasSize canvas = DrawingBufferFor(390, 844, 1.0);
    const Rect whole{0.0f, 0.0f, 390.0f, 844.0f};
    EXPECT_EQ(SafeAreaOf(canvas, {}), whole);
    EXPECT_EQ(SafeAreaOf(canvas, {.top = -20, .left = -5}), whole);
    EXPECT_EQ(SafeAreaOf(canvas, {.top = 500, .bottom = 400}), whole);
    EXPECT_EQ(SafeAreaOf(canvas, {.right = 200, .left = 190}), whole);
}

}  // namespace
}  // namespace soiree::web
