#include "platform/sdl/CanvasScaler.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasScalerTest, CanvasFillsTheScreenAndKeepsTheReferenceInside) {
    struct Case {
        Vector2 screen;
        float match;
        Vector2 canvas;
    };
    const CanvasScaler scaler;
    const Case cases[] = {
        {{720, 1280}, 0, {720, 1280}},   // the reference itself
        {{1080, 1920}, 0, {720, 1280}},  // same shape, more pixels
        {{1080, 2400}, 0, {720, 1600}},  // a taller phone: the width matches, the canvas grows in height
        {{1200, 1600}, 1, {960, 1280}},  // a wider tablet: the height matches, the canvas grows in width
        {{1280, 720}, 1, {2275.5557f, 1280}},
        {{0, 0}, 0, {720, 1280}},        // a minimised window keeps the reference
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaler.MatchFor(c.screen), c.match) << c.screen.x << "x" << c.screen.y;
        const Vector2 canvas = scaler.CanvasSizeFor(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
