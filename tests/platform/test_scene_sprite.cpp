// Atlases and sprites: frames read from property lists in every format, failures, and the sprite's quad.
#include <gtest/gtest.h>

#include "core/Harness.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::expectNear;
using testing_support::LogCapture;

// Checks how sprite frames are loaded and then how sprites are drawn, with a Harness rooted at the
// test data folder behind both. The Atlas tests add property lists to the shared SpriteFrameCache
// and read frames back by name, while the SpriteQuad tests visit a sprite into a DrawList and
// inspect the command that comes out. A frame name resolves only once its property list has been
// added, so the tests that need one load the list first. Failures are observed through LogCapture,
// which holds the log sink while it is alive.
class Atlas : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the singleton is fetched before the Harness
    // is built.
    SpriteFrameCache& frames_ = SpriteFrameCache::getInstance();
    Harness harness_{SCOOPALO_TEST_DATA};
};

// The first two cases name the same list, so adding a list a second time must also return true.
TEST_F(Atlas, ReadsFramesInEveryFormat) {
    struct Case {
        const char* plist = nullptr;
        const char* frame = nullptr;
        // Place in the sheet with the size as shown: cap/2.png is 10 x 20 here although it is
        // stored turned.
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"atlas/format2 atlas.plist", "cap/1.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}},
        {"atlas/format2 atlas.plist", "cap/2.png", {16, 0, 10, 20}, true, {1, -2}, {14, 26}},
        {"atlas/format0.plist", "coin0", {2, 3, 12, 11}, false, {0.5f, -1}, {14, 13}},
        {"atlas/format3.plist", "shine", {30, 4, 20, 8}, true, {-1, 2}, {24, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plist) + " " + c.frame);
        ASSERT_TRUE(frames_.addSpriteFramesWithFile(c.plist));
        SpriteFrame* f = frames_.getSpriteFrameByName(c.frame);
        ASSERT_NE(f, nullptr);
        expectNear(f->getRect(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
        expectNear(f->getOffset(), c.offset);
        EXPECT_EQ(f->getOriginalSize(), c.original);
        EXPECT_EQ(f->getName(), c.frame);
        ASSERT_NE(f->getTexture(), nullptr);
        EXPECT_EQ(f->getTexture()->getPath(), "atlas/sheet.png"); // beside the plist
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 64);
    }
}

TEST_F(Atlas, MalformedFilesFailWithALogLineAndAddNothing) {
    struct Case {
        const char* plist = nullptr;
        // Text the last log line must contain besides the path.
        const char* why = nullptr;
    } cases[] = {
        {"atlas/not-xml.plist", "XML"},
        {"atlas/no-frames.plist", "no frames"},
        {"atlas/bad-rect.plist", "half"}, // names the frame whose rectangle is unreadable
        {"atlas/missing-picture.plist", "absent.png"},
        {"atlas/key-without-value.plist", "orphan"},
        {"atlas/nothing-here.plist", "cannot be read"},
        {"pictures/not a picture.png", "XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        // A new capture for each case keeps one file's log lines from satisfying the next.
        LogCapture capture;
        EXPECT_FALSE(frames_.addSpriteFramesWithFile(c.plist));
        // Stops the test here when nothing was logged, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(capture.lines.empty());
        const std::string& last = capture.lines.back().message;
        EXPECT_NE(last.find(c.plist), std::string::npos) << last;
        EXPECT_NE(last.find(c.why), std::string::npos) << last;
    }
    // bad-rect.plist's good frame was not added either: a bad file changes nothing.
    EXPECT_EQ(frames_.getSpriteFrameByName("good"), nullptr);
    // Both lookups come after the loop, so a frame leaked under either name by one of the files
    // would show.
    EXPECT_EQ(frames_.getSpriteFrameByName("lonely"), nullptr);
}

TEST_F(Atlas, SpriteFromAFrameNameTakesTheFramesOriginalSize) {
    ASSERT_TRUE(frames_.addSpriteFramesWithFile("atlas/format2 atlas.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("cap/2.png");
    ASSERT_NE(s, nullptr);
    // The untrimmed 14 x 26, not the 10 x 20 that remains in the sheet.
    EXPECT_EQ(s->getContentSize(), Size(14, 26));
    EXPECT_EQ(s->getDumpPicture(), "cap/2.png");
    s->setSpriteFrame("cap/1.png");
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    // Compares pointers: the sprite must hold the cached frame itself, not an equal copy.
    EXPECT_EQ(s->getSpriteFrame(), frames_.getSpriteFrameByName("cap/1.png"));

    LogCapture capture;
    s->setSpriteFrame("cap/9.png"); // an unknown name keeps the current frame
    EXPECT_EQ(s->getDumpPicture(), "cap/1.png");
    EXPECT_EQ(capture.countMentioning("cap/9.png"), 1);
    // A sprite made from an unknown frame shows a placeholder under that name, logged once.
    for (int i = 0; i < 2; ++i) {
        Sprite* missing = Sprite::createWithSpriteFrameName("cap/9.png");
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->getDumpPicture(), "cap/9.png");
        EXPECT_EQ(missing->getContentSize(), Size(32, 32));
        EXPECT_EQ(missing->getTexture()->getPath(), "cap/9.png");
    }
    // Two in total, since the capture spans both parts: one line from the failed setSpriteFrame
    // and one shared by the two placeholder sprites.
    EXPECT_EQ(capture.countMentioning("cap/9.png"), 2);
}

class SpriteQuad : public ::testing::Test {
protected:
    // Clears the list first so that one sprite must give exactly one command. The result refers to
    // the list's contents, so read it before the list changes again. The count uses EXPECT because
    // a fatal ASSERT cannot be used in a function that returns a value.
    const DrawCommand& drawOne(Sprite* s, const AffineTransform& parent = AffineTransform::IDENTITY) {
        list_.clear();
        s->visit(list_, parent);
        EXPECT_EQ(list_.inDrawingOrder().size(), 1u);
        return list_.inDrawingOrder().front();
    }
    Harness harness_{SCOOPALO_TEST_DATA};
    DrawList list_;
};

TEST_F(SpriteQuad, AFileSpriteDrawsItsWholePictureCentredOnItsPosition) {
    Sprite* s = Sprite::create("pictures/wide.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 10));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getDumpPicture(), "pictures/wide.png");
    s->setPosition(100, 50);
    s->setScale(2);
    const DrawCommand& cmd = drawOne(s);
    EXPECT_EQ(cmd.texture, TextureCache::getInstance().getTextureForKey("pictures/wide.png"));
    expectNear(cmd.source, {0, 0, 40, 10});
    // The size stays unscaled; the factor of 2 lives in toWorld alone.
    EXPECT_EQ(cmd.size, Size(40, 10));
    // The anchor is the middle, so the scaled picture starts half its size before the position:
    // 100 - 40 * 2 / 2 = 60 and 50 - 10 * 2 / 2 = 40. The far corner adds 80 x 20, giving (140,
    // 60).
    expectNear(cmd.toWorld.apply({0, 0}), {60, 40});
    expectNear(cmd.toWorld.apply({40, 10}), {140, 60});
    EXPECT_EQ(cmd.blend, BlendMode::Alpha);
    EXPECT_EQ(cmd.color, (Color4B{255, 255, 255, 255}));
}

TEST_F(SpriteQuad, TintOpacityFlipsGlobalZAndBlendReachTheQuad) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    // Without cascading, the parent's opacity would not reach the sprite and the alpha below would
    // stay 255.
    parent->setCascadeOpacityEnabled(true);
    Sprite* s = Sprite::create("pictures/tile 4x3.png");
    parent->addChild(s);
    s->setColor({255, 128, 0});
    s->setOpacity(255);
    s->setFlippedX(true);
    s->setGlobalZOrder(11);
    s->setAdditiveBlend(true);
    list_.clear();
    // The visit starts at the parent, because its opacity is handed down on the way. A plain Node
    // adds no command, so the sprite's is still the only one.
    parent->visit(list_, AffineTransform::IDENTITY);
    ASSERT_EQ(list_.inDrawingOrder().size(), 1u);
    const DrawCommand& cmd = list_.inDrawingOrder()[0];
    // The tint passes through unchanged, and alpha is the product of both opacities: 255 * 128 /
    // 255 = 128.
    EXPECT_EQ(cmd.color, (Color4B{255, 128, 0, 128}));
    EXPECT_TRUE(cmd.flipX);
    EXPECT_FALSE(cmd.flipY);
    EXPECT_EQ(cmd.globalZ, 11);
    EXPECT_EQ(cmd.blend, BlendMode::Additive);
}

TEST_F(SpriteQuad, TrimmedAndRotatedFramesSitInsideTheirOriginalSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/format2 atlas.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("cap/2.png");
    // With the anchor at the corner and no position set, toWorld shows nothing but the trim
    // offset.
    s->setAnchorPoint(Vec2::ZERO);
    const DrawCommand& cmd = drawOne(s);
    EXPECT_TRUE(cmd.rotatedInAtlas);
    // The frame is 10 x 20 as shown; stored turned, it covers 20 x 10 pixels of the sheet.
    EXPECT_EQ(cmd.size, Size(10, 20));
    expectNear(cmd.source, {16, 0, 10, 20});
    // The region swaps width and height for a turned frame, while the command's source keeps the
    // upright size and leaves the turn to rotatedInAtlas.
    expectNear(s->getSpriteFrame()->getTextureRegion(), {16, 0, 20, 10});
    // Centred in 14 x 26, moved by the offset (1, -2): origin ((14-10)/2 + 1, (26-20)/2 - 2).
    expectNear(cmd.toWorld.apply({0, 0}), {3, 1});
}

TEST_F(SpriteQuad, SetTextureSwapsThePictureAndKeepsTheRest) {
    Sprite* s = Sprite::create("pictures/wide.png");
    s->setPosition(5, 6);
    s->setOpacity(90);
    s->setTexture("pictures/tile 4x3.png");
    EXPECT_EQ(s->getContentSize(), Size(4, 3));
    EXPECT_EQ(s->getPosition(), Vec2(5, 6));
    EXPECT_EQ(s->getOpacity(), 90);
    // Starts after the successful swap, so the single line counted below belongs to the missing
    // picture.
    LogCapture capture;
    s->setTexture("pictures/missing.png");
    EXPECT_EQ(s->getDumpPicture(), "pictures/tile 4x3.png");
    EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(SpriteQuad, ASpriteWithoutAPictureDrawsNothing) {
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    list_.clear();
    s->visit(list_, AffineTransform::IDENTITY);
    EXPECT_TRUE(list_.inDrawingOrder().empty());
    // A null frame yields no sprite at all, unlike create(), which gives a usable sprite without a
    // picture.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

} // namespace
} // namespace pf
