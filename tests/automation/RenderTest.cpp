// Drawing through the software renderer: tree order and global z, transforms, tint, groups, stretch.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "base/Log.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "backends/Screenshot.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "ui/ScrollView.h"

using namespace pf;

namespace {

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    BLACK{0, 0, 0, 255}, YELLOW{255, 255, 0, 255};

// Fills the pixels row by row, four bytes each in the order r, g, b, a, by asking colour for every
// column and row. Row 0 is the top of the picture, the opposite of design points, whose y grows
// upwards.
Texture2D* picture(const std::string& key, int w, int h, const std::function<Color4B(int col, int row)>& colour) {
    // Each factor is widened before multiplying, so the byte count is worked out in size_t and not
    // in int.
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            Color4B c = colour(col, row);
            // Pixels lie without gaps between rows: in a picture 4 wide, column 1 of row 2 starts
            // at byte (2 * 4 + 1) * 4 = 36.
            unsigned char* p = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::createFromPixels(key, w, h, std::move(rgba));
}

Texture2D* solid(const std::string& key, Color4B c, int w = 100, int h = 100) {
    return picture(key, w, h, [c](int, int) { return c; });
}

// A picture whose quarters differ, seen upright: top left red, top right green, bottom left blue,
// bottom right white (rows counted from the top).
Color4B quarter(int col, int row, int w, int h) {
    // The halves split by whole numbers: of 120 columns, 0..59 are left and 60..119 right.
    bool left = col < w / 2, top = row < h / 2;
    return top ? (left ? RED : GREEN) : (left ? BLUE : WHITE);
}

// A zero size means the texture's own size. A rotated frame has to pass its upright size instead,
// because its region in the texture has width and height swapped. The position is that of the
// sprite's centre.
Sprite* spriteOf(Texture2D* texture, float x, float y, bool rotated = false, Size size = Size::ZERO) {
    if (size == Size::ZERO) size = texture->getContentSize();
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2::ZERO, size), rotated));
    sprite->setPosition(x, y);
    return sprite;
}

// Compares red, green and blue, each allowed to differ by the tolerance itself; alpha is not
// looked at. The slack absorbs rounding in blending and scaling, while the plain colours used here
// lie much further apart.
bool near(Color4B got, Color4B want, int tolerance = 6) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about a chain of + on temporaries.
std::string show(Color4B c) {
    std::string text = "(";
    // Every channel leaves a comma behind it, and the last one is then turned into the closing
    // bracket, giving "(255,0,0)". The conversion to int makes the channels print as numbers.
    for (const int channel : {int(c.r), int(c.g), int(c.b)}) text += std::to_string(channel) + ",";
    text.back() = ')';
    return text;
}

// Gives each test its own harness, a 960 x 640 output and an empty running scene. A test adds
// nodes to the scene and calls draw(), or hands a list of its own to the screenshot, and then
// reads colours back with at().
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        shot_ = Screenshot::create(960, 640, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use shot_
        // without checking it.
        ASSERT_TRUE(shot_) << error;
        scene_ = Scene::create();
        harness_.runWithScene(scene_);
        harness_.frames(1);
    }
    // Draws the running scene the way the window would.
    void draw() {
        // The same list serves every draw, so its old content has to be replaced and not added to.
        // The orientation test relies on this: after a picture 180 wide that reached x 570, the
        // next case expects black at x 544.
        Director::getInstance()->buildDrawList(list_);
        shot_->render({&list_});
    }
    // The colour at a design point (origin lower left).
    Color4B at(float x, float y) const { return shot_->pixel(int(x), int(640 - y)); }

    // Declared first, so it is built before the other members and destroyed after them; the
    // screenshot and the draw list never outlive it.
    Harness harness_{SCOOPALO_ASSET_DIR};
    std::unique_ptr<Screenshot> shot_;
    // A plain pointer that the fixture does not free. The cross fade test replaces this scene and
    // no longer uses the pointer after that.
    Scene* scene_ = nullptr;
    DrawList list_;
};

TEST_F(RenderTest, ChildrenBelowZeroDrawUnderTheirParentAndGlobalZOverridesTreeOrder) {
    Sprite* parent = spriteOf(solid("blue", BLUE), 300, 300); // covers 250..350
    scene_->addChild(parent);
    // Covers 200..300 both ways, so it shares 250..300 with the parent, where the parent has to
    // win.
    parent->addChild(spriteOf(solid("red", RED), 0, 0), -1);        // centred on the parent's lower left corner
    // Covers 300..400 both ways and shares 300..350 with the parent, where this child has to win.
    parent->addChild(spriteOf(solid("green", GREEN), 100, 100), 1); // centred on its upper right corner

    // Yellow covers x 650..750 and white 670..770. In tree order white would hide yellow at 710;
    // at 765 there is only white.
    Sprite* first = spriteOf(solid("yellow", YELLOW), 700, 300);
    first->setGlobalZOrder(1);
    scene_->addChild(first);
    scene_->addChild(spriteOf(solid("white", WHITE), 720, 300)); // added later, but global z 0
    draw();

    EXPECT_TRUE(near(at(260, 260), BLUE)) << "parent over its negative-z child: " << show(at(260, 260));
    EXPECT_TRUE(near(at(220, 220), RED)) << show(at(220, 220));
    EXPECT_TRUE(near(at(340, 340), GREEN)) << "positive-z child over the parent: " << show(at(340, 340));
    // A point that only the parent covers: red ends at y 300 and green begins at x 300.
    EXPECT_TRUE(near(at(280, 320), BLUE)) << show(at(280, 320));
    EXPECT_TRUE(near(at(710, 300), YELLOW)) << "global z 1 over a later sibling: " << show(at(710, 300));
    EXPECT_TRUE(near(at(765, 300), WHITE)) << show(at(765, 300));
    EXPECT_TRUE(near(at(100, 600), BLACK));
}

// A picture file is drawn from the pixels its decoder gives; one whose header reads but whose pixels
// do not is named in the log, with the reason, and draws nothing.
TEST_F(RenderTest, APictureFileDrawsItsPixelsAndABrokenOneIsNamedInTheLogAndShowsAPlaceholder) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("scoopalo-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "halves.png").string(), broken = (folder / "broken.png").string();
    SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(halves);
    // Indexing by row * 4 + col needs rows of exactly 16 bytes, which four pixels of four bytes
    // fill without padding.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            static_cast<uint32_t*>(halves->pixels)[row * 4 + col] =
                col < 2 ? SDL_MapRGBA(halves->format, 255, 0, 0, 255) : SDL_MapRGBA(halves->format, 0, 0, 255, 255);
    ASSERT_EQ(IMG_SavePNG(halves, good.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(halves);
    std::ifstream in(good, std::ios::binary);
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function and read nothing.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG chunk has its type letters directly before its data, so + 4 would be the first data
    // byte. + 8 lies four bytes into the compressed stream, behind its two byte header.
    const size_t pixels = bytes.find("IDAT") + 8; // the compressed pixels, header and closing chunk intact
    ASSERT_LT(pixels + 4, bytes.size());
    // Changing these bytes damages the compressed data and also makes the chunk's checksum wrong,
    // while the size in the picture's header still reads normally.
    for (size_t i = pixels; i < pixels + 4; ++i) bytes[i] = char(0xff);
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before a sprite is made from it.
    std::ofstream(broken, std::ios::binary) << bytes;

    std::vector<std::string> lines;
    // The sink keeps a reference to lines, so it is taken off again below, before lines goes out
    // of scope. It is set after the files are written, so that it gathers only what loading and
    // drawing say.
    setLogSink([&](LogLevel, const std::string&, const std::string& message) { lines.push_back(message); });
    Sprite* drawn = Sprite::create(good);
    Sprite* unreadable = Sprite::create(broken);
    ASSERT_TRUE(drawn && unreadable) << "both headers read";
    drawn->setPosition(200, 300);
    // The 4 pixel picture becomes 200 points wide, x 100..300: two red columns up to 200 and two
    // blue ones after it. The samples at 150 and 250 hit the middle of each half.
    drawn->setScale(50);
    unreadable->setPosition(600, 300);
    unreadable->setScale(50);
    scene_->addChild(drawn);
    scene_->addChild(unreadable);
    draw();
    setLogSink({});
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(near(at(150, 300), RED)) << show(at(150, 300));
    EXPECT_TRUE(near(at(250, 300), BLUE)) << show(at(250, 300));
    EXPECT_TRUE(near(at(600, 300), Color4B{255, 0, 255, 255}))
        << "a magenta placeholder stands for the broken picture: " << show(at(600, 300));
    // Fatal, because the next check reads lines[0]. Exactly one line also means that the good
    // picture logs nothing and that the broken one is reported once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot draw picture '" + broken + "': is not a readable PNG picture"), std::string::npos)
        << lines[0];
}

// Each transform is drawn upright and in place, as two triangles of one SDL_RenderGeometry call.
TEST_F(RenderTest, OrientationAndSdlPathFollowTheTransform) {
    struct Case {
        const char* name = nullptr;
        std::function<void(Sprite*)> setup;
        Color4B topLeft, topRight, bottomLeft, bottomRight; // as seen on screen
    };
    // The colours can be worked out from the upright picture. A quarter turn clockwise carries the
    // bottom left (blue) to the top left and the top left (red) to the top right, which gives
    // blue, red, white, green.
    const Case cases[] = {
        {"upright", [](Sprite*) {}, RED, GREEN, BLUE, WHITE},
        {"scaled on x and y", [](Sprite* s) { s->setScale(1.5f, 0.8f); }, RED, GREEN, BLUE, WHITE},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, GREEN, RED, WHITE, BLUE},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, BLUE, WHITE, RED, GREEN},
        {"negative x scale", [](Sprite* s) { s->setScaleX(-1); }, GREEN, RED, WHITE, BLUE},
        {"turned 90 clockwise", [](Sprite* s) { s->setRotation(90); }, BLUE, RED, WHITE, GREEN},
        {"turned 180", [](Sprite* s) { s->setRotation(180); }, WHITE, BLUE, GREEN, RED},
        {"turned 90 and flipped x",
         [](Sprite* s) {
             // The flip acts on the picture before the turn, although it is set second. Flipped,
             // the picture reads green, red, white, blue; turned clockwise, that becomes white,
             // green, blue, red. Turning first and flipping after would give red, blue, green,
             // white.
             s->setRotation(90);
             s->setFlippedX(true);
         },
         WHITE, GREEN, BLUE, RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the sprites of earlier cases would still be drawn, spoiling both the
        // colours and the count of draw calls.
        scene_->removeAllChildren();
        Sprite* sprite =
            spriteOf(picture("quarters", 120, 120, [](int x, int y) { return quarter(x, y, 120, 120); }), 480, 320);
        c.setup(sprite);
        scene_->addChild(sprite);
        draw();
        // Sampling from the bounding box lets one set of checks serve every transform. Scaled by
        // 1.5 and 0.8, the box is 180 x 96 and the samples lie 45 and 24 points from its middle,
        // at the centres of the quarters.
        Rect box = sprite->getBoundingBox();
        float dx = box.size.width / 4, dy = box.size.height / 4;
        EXPECT_TRUE(near(at(box.getMidX() - dx, box.getMidY() + dy), c.topLeft))
            << show(at(box.getMidX() - dx, box.getMidY() + dy));
        EXPECT_TRUE(near(at(box.getMidX() + dx, box.getMidY() + dy), c.topRight))
            << show(at(box.getMidX() + dx, box.getMidY() + dy));
        EXPECT_TRUE(near(at(box.getMidX() - dx, box.getMidY() - dy), c.bottomLeft))
            << show(at(box.getMidX() - dx, box.getMidY() - dy));
        EXPECT_TRUE(near(at(box.getMidX() + dx, box.getMidY() - dy), c.bottomRight))
            << show(at(box.getMidX() + dx, box.getMidY() - dy));
        EXPECT_TRUE(near(at(box.getMaxX() + 4, box.getMidY()), BLACK)) << "nothing outside the picture";
        EXPECT_EQ(shot_->renderer().getStats().drawCalls, 1u);
    }
}

TEST_F(RenderTest, ARotatedAtlasFrameDrawsUprightAtItsOwnSize) {
    // The atlas stores a 120 x 60 picture turned a quarter clockwise: a 60 wide, 120 high region.
    const int w = 120, h = 60;
    // The colour function is asked for the atlas pixel and answers with the upright pixel stored
    // there. The atlas's top right (59, 0) holds upright (0, 0), red, and its top left (0, 0)
    // holds upright (0, 59), blue.
    Texture2D* atlas = picture("atlas", h, w, [&](int col, int row) { return quarter(row, h - 1 - col, w, h); });
    Sprite* sprite = spriteOf(atlas, 480, 320, true, Size(float(w), float(h)));
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(sprite->getContentSize(), Size(120, 60));
    // Upright, the picture covers x 420..540 and y 290..350, and these four points are the centres
    // of its quarters.
    EXPECT_TRUE(near(at(450, 335), RED)) << show(at(450, 335));
    EXPECT_TRUE(near(at(510, 335), GREEN)) << show(at(510, 335));
    EXPECT_TRUE(near(at(450, 305), BLUE)) << show(at(450, 305));
    EXPECT_TRUE(near(at(510, 305), WHITE)) << show(at(510, 305));
    // Drawn as it is stored, 120 high, the picture would reach y 380 and cover this point.
    EXPECT_TRUE(near(at(480, 360), BLACK)) << "no taller than 60: " << show(at(480, 360));
}

// A quad sheared by its parents and one turned inside an evenly scaled parent, of two pictures on
// one atlas page, draw in place in a single call.
TEST_F(RenderTest, ShearedAndTurnedQuadsDrawInPlaceInOneCall) {
    Node* stretched = Node::create();
    stretched->setPosition(480, 320);
    stretched->setScaleX(3);
    scene_->addChild(stretched);
    Sprite* turned = spriteOf(solid("green", GREEN, 40, 40), 0, 0);
    turned->setRotation(45); // a diamond, then stretched sideways: no longer a rectangle
    stretched->addChild(turned);
    Node* uniform = Node::create();
    uniform->setPosition(150, 150);
    uniform->setScale(2);
    scene_->addChild(uniform);
    Sprite* alsoTurned = spriteOf(solid("red", RED, 20, 20), 0, 0);
    alsoTurned->setRotation(30); // turned inside an evenly scaled parent: still a rectangle
    uniform->addChild(alsoTurned);
    draw();
    const RenderStats& stats = shot_->renderer().getStats();
    // Two quads in one call show that neither the different transforms nor the different pictures
    // break the batch.
    EXPECT_EQ(stats.quads, 2u);
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_TRUE(near(at(480, 320), GREEN));
    // The diamond's corners sit 85 points left and right of its centre, 28 above and below.
    EXPECT_TRUE(near(at(480 + 70, 321), GREEN)) << show(at(550, 321));
    EXPECT_TRUE(near(at(480, 320 + 35), BLACK)) << show(at(480, 355));
    // This point lies inside the diamond's bounding box of 85 by 28 but outside its edges, as
    // 60/85 + 20/28 is about 1.4 and more than 1. It catches a shape drawn as an upright
    // rectangle.
    EXPECT_TRUE(near(at(480 + 60, 320 + 20), BLACK)) << "beyond the diamond's edge: " << show(at(540, 340));
    EXPECT_TRUE(near(at(150, 150), RED));
}

TEST_F(RenderTest, TintOpacityAndAdditiveBlending) {
    Sprite* tinted = spriteOf(solid("white", WHITE), 150, 150);
    // Tint multiplies the picture's channels, so white takes on exactly the tint colour.
    tinted->setColor(Color3B{255, 0, 0});
    Sprite* faded = spriteOf(solid("white", WHITE), 400, 150);
    // Over the black background, white at 128 of 255 leaves 128 in each channel.
    faded->setOpacity(128);
    Sprite* base = spriteOf(solid("red", RED), 650, 150);
    Sprite* glow = spriteOf(solid("green", GREEN), 650, 150);
    // Adding green to the red beneath gives yellow; ordinary blending would leave plain green. The
    // red base therefore has to be drawn first, which the order of adding below sees to.
    glow->setAdditiveBlend(true);
    for (Node* n :
         {static_cast<Node*>(tinted), static_cast<Node*>(faded), static_cast<Node*>(base), static_cast<Node*>(glow)})
        scene_->addChild(n);
    draw();
    EXPECT_TRUE(near(at(150, 150), RED)) << show(at(150, 150));
    EXPECT_TRUE(near(at(400, 150), Color4B{128, 128, 128, 255})) << show(at(400, 150));
    EXPECT_TRUE(near(at(650, 150), YELLOW)) << show(at(650, 150));
}

TEST_F(RenderTest, GroupsFadeAsAWholeAndNest) {
    // Adds a plain coloured rectangle straight to a list, placed by its lower left corner, without
    // any scene node.
    auto fill = [](DrawList& list, Rect r, Color4B c) {
        DrawCommand q;
        q.size = r.size;
        q.toWorld.tx = r.origin.x;
        q.toWorld.ty = r.origin.y;
        q.color = c;
        list.addQuad(q);
    };
    DrawList list;
    fill(list, {0, 0, 960, 640}, WHITE);
    // Red at 128 of 255 over white keeps 255 in red and leaves 255 * 127 / 255 = 127 in green and
    // blue.
    list.beginGroup(128, 0);
    fill(list, {0, 0, 300, 640}, RED);
    // If each quad were faded by itself, the overlap at x 100..300 would let white through twice
    // and drop green and blue to about 63.
    fill(list, {100, 0, 300, 640}, RED); // overlaps the first: a faded layer shows no seam
    list.beginGroup(128, 0);
    fill(list, {600, 0, 100, 640}, RED);
    list.endGroup(0);
    list.endGroup(0);
    // With opacity 0 the black quad must not show. The group is not counted either: the statistics
    // expect two, the outer one and the one nested in it.
    list.beginGroup(0, 0);
    fill(list, {800, 0, 100, 640}, BLACK);
    list.endGroup(0);
    shot_->render({&list});
    EXPECT_TRUE(near(at(50, 300), Color4B{255, 127, 127, 255})) << show(at(50, 300));
    EXPECT_TRUE(near(at(200, 300), Color4B{255, 127, 127, 255})) << "overlap inside a layer: " << show(at(200, 300));
    // Half of half: three quarters of the white shows through. (SDL's software blender keeps layers
    // premultiplied, so a nested layer's own colour comes out somewhat darker than exact.)
    Color4B nested = at(650, 300);
    // The two fades multiply to about 0.25 of red, so 255 * 0.75, about 191, of white's green and
    // blue remains.
    EXPECT_NEAR(nested.g, 191, 3) << show(nested);
    EXPECT_NEAR(nested.b, 191, 3) << show(nested);
    EXPECT_GE(nested.r, 215) << show(nested);
    EXPECT_TRUE(near(at(850, 300), WHITE)) << "a transparent group draws nothing";
    EXPECT_EQ(shot_->renderer().getStats().groups, 2u);
}

TEST_F(RenderTest, CrossFadeShowsBothScenesHalfwayThrough) {
    // Both scenes are filled edge to edge with one colour, so the middle of the screen shows
    // nothing but the mix of the two.
    scene_->addChild(spriteOf(solid("red", RED, 960, 640), 480, 320));
    Scene* next = Scene::create();
    next->addChild(spriteOf(solid("blue", BLUE, 960, 640), 480, 320));
    Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, next));
    // 31 frames come out about halfway through the one second fade; the 40 further down carry it
    // past its end.
    harness_.frames(31);
    // Fatal, since the mixed colours checked next mean something only while the transition is
    // still running.
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    draw();
    Color4B mid = at(480, 320);
    // Red and blue must both be near half. A cut would show one of them in full, and a fade
    // through black would show neither.
    EXPECT_NEAR(mid.r, 128, 25) << show(mid);
    EXPECT_NEAR(mid.b, 128, 25) << show(mid);
    harness_.frames(40);
    draw();
    EXPECT_TRUE(near(at(480, 320), BLUE)) << show(at(480, 320));
}

TEST_F(RenderTest, ClipsNestAndAScrollViewShowsOnlyItsView) {
    // Fills the whole design area, so that what can be seen of a quad depends on the clips alone.
    auto fill = [](DrawList& list, Color4B c) {
        DrawCommand q;
        q.size = Size(960, 640);
        q.color = c;
        list.addQuad(q);
    };
    auto box = [](float x, float y) {
        AffineTransform at;
        at.tx = x;
        at.ty = y;
        return at;
    };
    DrawList list;
    list.beginClip(box(0, 0), Size(500, 640), 0);
    list.beginClip(box(300, 100), Size(500, 100), 0);
    fill(list, RED); // only where both clips overlap: x 300..500, y 100..200
    // endGroup closes whatever was opened last, clip or group alike. This call ends the inner
    // clip, the next the faded group, and the third the outer clip.
    list.endGroup(0);
    list.beginGroup(128, 0);
    fill(list, GREEN); // faded, inside the outer clip only
    list.endGroup(0);
    list.endGroup(0);
    fill(list, Color4B{0, 0, 255, 60}); // after the clips: everywhere again
    shot_->render({&list});
    // Red 255 is halved by the green layer to about 127, and the blue at alpha 60 leaves 195/255
    // of that, about 97.
    EXPECT_GT(at(400, 150).r, 60) << "red where both clips overlap: " << show(at(400, 150));
    EXPECT_EQ(at(250, 150).r, 0) << "left of the inner clip: " << show(at(250, 150));
    EXPECT_EQ(at(400, 250).r, 0) << "above the inner clip: " << show(at(400, 250));
    EXPECT_NEAR(at(100, 150).g, 128 * 195 / 255, 6) << "half green, under the light blue: " << show(at(100, 150));
    EXPECT_EQ(at(700, 150).r, 0) << show(at(700, 150));
    EXPECT_EQ(at(700, 150).g, 0) << show(at(700, 150));
    // Outside both clips only the last fill lands, giving blue of about 60 over black.
    EXPECT_GT(at(700, 150).b, 30) << "the clip ends with its group";

    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setPosition(100, 100);
    // The inner area is five times as high as the view, and the red picture fills it completely.
    // Whatever part is scrolled into view is red, so red above or below the view would mean that
    // clipping had failed.
    view->setInnerContainerSize(Size(200, 1000));
    view->setScrollBarEnabled(false);
    view->addChild(spriteOf(solid("tall", RED, 200, 1000), 100, 500));
    scene_->addChild(view);
    // The blue left everywhere by the list above has to be gone, as the points around the view are
    // expected to be black: each render starts from a clear picture.
    draw();
    EXPECT_TRUE(near(at(200, 200), RED)) << show(at(200, 200));
    EXPECT_TRUE(near(at(200, 330), BLACK)) << "above the view: " << show(at(200, 330));
    EXPECT_TRUE(near(at(200, 80), BLACK)) << "below the view: " << show(at(200, 80));
    EXPECT_TRUE(near(at(320, 200), BLACK)) << show(at(320, 200));
}

// The design area is stretched over any output: drawing and touch conversion agree.
TEST(Stretch, WindowPixelsAndDesignPointsMapBothWays) {
    struct Case {
        int w = 0, h = 0;
        Vec2 pixel, design;
    };
    // For 480 x 1280 the pixel (120, 320) gives x = 120 * 960 / 480 = 240 and y = 640 - 320 * 640
    // / 1280 = 480. The y axis turns over as well as being scaled.
    const Case cases[] = {
        {960, 640, {0, 0}, {0, 640}},        {960, 640, {960, 640}, {960, 0}},    {1920, 640, {960, 320}, {480, 320}},
        {480, 1280, {120, 320}, {240, 480}}, {1366, 768, {683, 384}, {480, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Harness harness(SCOOPALO_ASSET_DIR);
        GLView* view = Director::getInstance()->getOpenGLView();
        // Has to come before the conversions, which scale by the frame size.
        view->setFrameSize(float(c.w), float(c.h));
        Vec2 got = Director::getInstance()->convertToGL(c.pixel);
        EXPECT_NEAR(got.x, c.design.x, 1e-3);
        EXPECT_NEAR(got.y, c.design.y, 1e-3);

        // A 20 x 20 point square drawn at the design point lands on the pixel the touch came from.
        std::string error;
        auto shot = Screenshot::create(c.w, c.h, error);
        ASSERT_TRUE(shot) << error;
        // 30% across and 70% down is the design point (288, 192) at any output size, as y counts
        // from the bottom.
        Vec2 p = view->convertToDesign({float(c.w) * 0.3f, float(c.h) * 0.7f});
        DrawList list;
        DrawCommand q;
        q.size = Size(20, 20);
        q.toWorld.tx = p.x - 10;
        q.toWorld.ty = p.y - 10;
        q.color = GREEN;
        list.addQuad(q);
        shot->render({&list});
        EXPECT_TRUE(near(shot->pixel(int(c.w * 0.3f), int(c.h * 0.7f)), GREEN));
        // Pixels per design point. The square ends 10 points from its centre, so 14 is outside: at
        // 480 wide the edge is 5 pixels away and the sample 7, which an unscaled square of 10
        // would still cover.
        float sx = float(c.w) / 960, sy = float(c.h) / 640;
        EXPECT_TRUE(near(shot->pixel(int(c.w * 0.3f + 14 * sx), int(c.h * 0.7f)), BLACK)) << "x scaled by " << sx;
        EXPECT_TRUE(near(shot->pixel(int(c.w * 0.3f), int(c.h * 0.7f + 14 * sy)), BLACK)) << "y scaled by " << sy;
    }
}

} // namespace
