// The view's stretch to fill: window pixels to design points for several window sizes.
#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/GLView.h"
#include "core/Harness.h"

using namespace pf;

TEST(ViewStretch, WindowPixelsMapToDesignPointsWithIndependentScales) {
    struct Case {
        float windowW = 0, windowH = 0, pixelX = 0, pixelY = 0, designX = 0, designY = 0;
    };
    const Case cases[] = {
        {960, 640, 0, 0, 0, 640}, // top left of the window is the top left of the design
        {960, 640, 960, 640, 960, 0},     {960, 640, 480, 160, 480, 480},
        {1920, 1280, 960, 640, 480, 320}, // twice the size
        {480, 320, 120, 80, 240, 480},    // half the size
        {1920, 640, 960, 160, 480, 480},  // wider: only x squeezes
        {960, 1280, 480, 320, 480, 480},  // taller: only y squeezes
        {1366, 768, 683, 0, 480, 640},
    };
    Harness harness(".");
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at " << c.pixelX << "," << c.pixelY);
        view->setFrameSize(c.windowW, c.windowH);
        Vec2 design = director->convertToGL(Vec2(c.pixelX, c.pixelY));
        EXPECT_NEAR(design.x, c.designX, 1e-3f);
        EXPECT_NEAR(design.y, c.designY, 1e-3f);
        EXPECT_EQ(director->getVisibleSize(), Size(960, 640));
    }
}

TEST(ViewStretch, WithoutAViewTheDesignIs960By640AndTheWindowMatchesIt) {
    Director* director = Director::getInstance();
    director->reset();
    EXPECT_EQ(director->getVisibleSize(), Size(960, 640));
    EXPECT_EQ(director->convertToGL(Vec2(100, 40)), Vec2(100, 600));

    GLView* view = GLView::createWithRect("Scoopalo", Rect(0, 0, 800, 600));
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    EXPECT_EQ(director->getVisibleSize(), Size(480, 320));
    Vec2 design = director->convertToGL(Vec2(400, 150));
    EXPECT_NEAR(design.x, 240, 1e-3f);
    EXPECT_NEAR(design.y, 240, 1e-3f);
    director->reset();
}
