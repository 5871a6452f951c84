// The software renderer's shortcuts (opaque pictures copied without blending, turned copies sampled
// only where they show) draw exactly the pixels SDL draws without them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "backends/Screenshot.h"
#include "backends/TurnedCopy.h"
#include "core/Harness.h"
#include "render/DrawList.h"
#include "render/Texture.h"
#include "scene/Scene.h"

using namespace pf;

namespace {

// Draws lists through two software renderers, one with its shortcuts and one with them switched
// off, and expects the same colour in every pixel of a 960 by 640 output. The fixture makes both
// renderers and a handful of patterned pictures; each case then fills a DrawList with turned,
// clipped, faded or overlapping quads over one plain ground. Equal pixels would also result if a
// shortcut were simply not taken, so the renderers' counters are checked beside them. The last
// test compares two forms of the smoothing arithmetic directly, without a renderer.
Texture2D* picture(const std::string& key, int w, int h, const std::function<Color4B(int col, int row)>& colour) {
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const Color4B c = colour(col, row);
            // Four bytes a pixel, rows one after another: column 2 of row 1 in a picture 150 wide
            // starts at byte (150 + 2) * 4 = 608.
            unsigned char* p = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::createFromPixels(key, w, h, std::move(rgba));
}

// Colours and opacity that change from pixel to pixel, so that every smoothed sample counts.
Color4B busy(int col, int row, bool opaque) {
    // The casts keep the low eight bits, so the ramps wrap instead of stopping at the ends: red at
    // column 100, row 0 is 700, stored as 188, and blue at row 60 is -45, stored as 211.
    return Color4B{uint8_t(col * 7 + row * 3), uint8_t(col * row + 40), uint8_t(255 - row * 5),
                   opaque ? uint8_t(255) : uint8_t((col * 11 + row * 13) % 256)};
}

// The picture's quad, its centre at (x, y) in design points, turned `degrees` clockwise and scaled.
DrawCommand quad(Texture2D* texture, float x, float y, float degrees, float scale = 1) {
    DrawCommand q;
    q.texture = texture;
    const Size size = texture->getContentSize();
    q.source = Rect(0, 0, size.width, size.height);
    q.size = size;
    // The angle is negated because a positive one turns counter-clockwise where y grows upward.
    // The scale goes into both sine and cosine, so both sides grow alike.
    const float r = -degrees * std::numbers::pi_v<float> / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    q.toWorld.a = c, q.toWorld.b = s, q.toWorld.c = -s, q.toWorld.d = c;
    // Puts the middle of the quad, not its corner, on (x, y). Unturned, a 200 by 120 picture at
    // (500, 330) gets its corner at (400, 270).
    q.toWorld.tx = x - (c * size.width - s * size.height) / 2;
    q.toWorld.ty = y - (s * size.width + c * size.height) / 2;
    q.color = Color4B{255, 255, 255, 255};
    return q;
}

class SoftwareShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fast_ = Screenshot::create(960, 640, error);
        plain_ = Screenshot::create(960, 640, error);
        // Stops here if either renderer is missing, since the next line already uses plain_.
        ASSERT_TRUE(fast_ && plain_) << error;
        plain_->renderer().setShortcutsEnabled(false);
        harness_.runWithScene(Scene::create());
        see_through_ = picture("see-through", 150, 90, [](int c, int r) { return busy(c, r, false); });
        opaque_ = picture("opaque", 200, 120, [](int c, int r) { return busy(c, r, true); });
        // Each colour spans three columns and two rows. The diagonal is about 990 pixels, longer
        // than the output is wide.
        sunburst_ = picture("sunburst", 700, 700, [](int c, int r) { return busy(c / 3, r / 2, false); });
        band_ = picture("band", 400, 130, [](int c, int r) { return busy(c, r, true); });
        // Opaque but for a see-through corner, as a range of hills over the sky.
        hills_ = picture("hills", 400, 200, [](int c, int r) {
            Color4B colour = busy(c, r, true);
            // The corner narrows to the right: column 0 is see-through down to row 99, column 200
            // down to row 49. From row 100 on every pixel is opaque, so whole rows there can hide
            // what lies beneath.
            if (r * 2 < 200 - c / 2) colour.a = uint8_t(c % 200);
            return colour;
        });
    }
    // The first pixel where the two renderers' pictures differ, or "" when none does.
    std::string firstDifference() const {
        // Compares what each renderer drew last, so both must have rendered before this is called.
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                const Color4B a = fast_->pixel(x, y), b = plain_->pixel(x, y);
                if (a != b)
                    return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.r) + " " +
                           std::to_string(a.g) + " " + std::to_string(a.b) + " " + std::to_string(a.a) + " against " +
                           std::to_string(b.r) + " " + std::to_string(b.g) + " " + std::to_string(b.b) + " " +
                           std::to_string(b.a);
            }
        return "";
    }

    // Declared before the renderers, so it is built before them and outlives them.
    Harness harness_{SCOOPALO_ASSET_DIR};
    std::unique_ptr<Screenshot> fast_, plain_;
    Texture2D* see_through_ = nullptr;
    Texture2D* opaque_ = nullptr;
    Texture2D* sunburst_ = nullptr;
    Texture2D* hills_ = nullptr;
    Texture2D* band_ = nullptr;
};

TEST_F(SoftwareShortcutsTest, TurnedAndOpaqueCopiesDrawWhatSdlDraws) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> add;
        uint32_t sampled;     // turned copies expected to be sampled by the renderer itself
        bool covered = false; // some of them left unsampled, to be covered by an opaque picture
    };
    const Case cases[] = {
        {"a slight wobble", [&](DrawList& l) { l.addQuad(quad(see_through_, 480, 320, 1.3f)); }, 1},
        {"a third of a turn and a backward turn",
         [&](DrawList& l) {
             l.addQuad(quad(see_through_, 300, 300, 120));
             l.addQuad(quad(see_through_, 340, 330, -37)); // over the first
         },
         2},
        {"mirrored either way",
         [&](DrawList& l) {
             DrawCommand x = quad(see_through_, 200, 200, 25), y = quad(see_through_, 600, 400, 200);
             x.flipX = true;
             y.flipY = true;
             l.addQuad(x);
             l.addQuad(y);
         },
         2},
        {"far larger than the output and mostly off it", [&](DrawList& l) { l.addQuad(quad(sunburst_, 880, 560, 33)); },
         1},
        {"wholly off the output", [&](DrawList& l) { l.addQuad(quad(see_through_, -200, 320, 45)); }, 1},
        {"added, tinted and faded",
         [&](DrawList& l) {
             DrawCommand q = quad(see_through_, 480, 320, 70);
             q.blend = BlendMode::Additive;
             q.color = Color4B{200, 120, 255, 170};
             l.addQuad(q);
         },
         1},
        {"inside a clip",
         [&](DrawList& l) {
             AffineTransform at;
             at.tx = 420, at.ty = 280;
             // The clip spans 420 to 520 by 280 to 340, while the turned picture reaches about 377
             // to 543 by 214 to 386, so all four sides cut it.
             l.beginClip(at, Size(100, 60), 0);
             l.addQuad(quad(see_through_, 460, 300, 50));
             // endGroup closes a clip just as it closes a fading layer.
             l.endGroup(0);
         },
         1},
        {"inside a fading layer",
         [&](DrawList& l) {
             l.beginGroup(128, 0);
             l.addQuad(quad(see_through_, 480, 320, 10));
             l.addQuad(quad(opaque_, 500, 330, 0));
             l.endGroup(0);
         },
         1},
        {"opaque at its own size, under and over see-through ones",
         [&](DrawList& l) {
             l.addQuad(quad(see_through_, 480, 320, 0));
             l.addQuad(quad(opaque_, 500, 330, 0));
             l.addQuad(quad(see_through_, 520, 340, 0));
         },
         0},
        {"covered in part by an opaque picture drawn later",
         [&](DrawList& l) {
             l.addQuad(quad(sunburst_, 480, 320, 33));
             l.addQuad(quad(hills_, 600, 150, 0));
             l.addQuad(quad(hills_, 300.6f, 100.3f, 0)); // between whole pixels
         },
         1, true},
        {"covered across its whole width at its foot, and wholly",
         [&](DrawList& l) {
             l.addQuad(quad(see_through_, 600, 150, 30));
             // Ends up wholly under opaque pixels of the hills, yet still counts as a sampled
             // copy: the case expects 2.
             l.addQuad(quad(see_through_, 700, 120, 10));
             l.addQuad(quad(hills_, 600, 150, 0));
         },
         2, true},
        {"covered across its whole width at its head",
         [&](DrawList& l) {
             l.addQuad(quad(see_through_, 480, 330, 10));
             // The band spans y 335 to 465 and the turned picture about 273 to 387, so only the
             // upper part is hidden.
             l.addQuad(quad(band_, 480, 400, 0));
         },
         1, true},
        {"in a clip, covered after it",
         [&](DrawList& l) {
             AffineTransform at;
             at.tx = 300, at.ty = 50;
             l.beginClip(at, Size(400, 300), 0);
             l.addQuad(quad(sunburst_, 480, 320, -12));
             l.endGroup(0);
             l.addQuad(quad(hills_, 500, 200, 0));
         },
         1, true},
        {"opaque pictures that cover nothing: faded, tinted, scaled, in a layer, mirrored",
         [&](DrawList& l) {
             l.addQuad(quad(sunburst_, 480, 320, 71));
             DrawCommand faded = quad(hills_, 200, 150, 0), tinted = quad(hills_, 700, 150, 0);
             // One step short of full opacity already lets what lies beneath show through, so this
             // picture must not count as a cover.
             faded.color.a = 254;
             tinted.color = Color4B{255, 200, 255, 255};
             l.addQuad(faded);
             l.addQuad(tinted);
             l.addQuad(quad(hills_, 480, 500, 0, 1.01f));
             l.beginGroup(200, 0);
             l.addQuad(quad(hills_, 480, 320, 0));
             l.endGroup(0);
             DrawCommand mirrored = quad(hills_, 300, 450, 0);
             mirrored.flipX = true;
             l.addQuad(mirrored);
         },
         1, false},
        {"scaled as well as turned: SDL's own way",
         [&](DrawList& l) {
             l.addQuad(quad(see_through_, 480, 320, 30, 1.5f));
             l.addQuad(quad(opaque_, 200, 200, 0, 1.5f));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        // A plain rectangle without a picture, added first so that see-through pixels blend with
        // the same known colour in both outputs.
        DrawCommand ground;
        ground.size = Size(960, 640);
        ground.color = Color4B{30, 90, 160, 255};
        list.addQuad(ground);
        c.add(list);
        list.sortByGlobalZ();
        fast_->render({&list});
        plain_->render({&list});
        // The counters describe the latest render alone: cases that expect 0 come after others
        // that expect 1 or 2.
        EXPECT_EQ(fast_->renderer().getStats().turnsSampled, c.sampled);
        EXPECT_EQ(fast_->renderer().getStats().pixelsCovered > 0, c.covered);
        EXPECT_EQ(plain_->renderer().getStats().turnsSampled, 0u);
        EXPECT_EQ(firstDifference(), "");
    }
}

// The turn's arithmetic leaves a picture at its own size a hair short of it; it is drawn at its
// size all the same, not squeezed by a pixel.
TEST_F(SoftwareShortcutsTest, ATurnedPictureAHairShortOfItsSizeIsDrawnAtItsSize) {
    for (const float degrees : {45.0f, 163.0f}) {
        SCOPED_TRACE(degrees);
        DrawList exact, hair;
        exact.addQuad(quad(sunburst_, 480.25f, 320.25f, degrees)); // clear of whole pixels: only the size differs
        // 700 * (1 - 3e-7) is about 699.9998, which would become 699 if the fraction were cut off.
        // The short picture goes to the renderer without shortcuts and the exact one to the other,
        // so a match means both came out 700 wide.
        hair.addQuad(quad(sunburst_, 480.25f, 320.25f, degrees, 1 - 3e-7f));
        fast_->render({&exact});
        plain_->render({&hair});
        EXPECT_EQ(firstDifference(), "");
    }
}

} // namespace

namespace {
// Pixels smoothed four bytes at a time agree with the byte-by-byte arithmetic, extremes included.
TEST(TurnedCopySmoothing, VectorAndPortableArithmeticAgree) {
    // A fixed seed gives the same samples on every run; the unsigned multiplication wraps at 32
    // bits by the rules of the language.
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    const uint32_t extremes[] = {0x00000000u, 0xffffffffu, 0xff00ff00u, 0x00ff00ffu};
    const int fractions[] = {0, 1, 32767, 32768, 32769, 65535};
    long disagreements = 0;
    for (int i = 0; i < 200000; ++i) {
        uint32_t c[4];
        for (uint32_t& v : c) v = i < 4096 ? extremes[next() % 4] : next();
        // The upper 16 bits give a fraction from 0 to 65535. Every seventh sample takes fx from
        // the edge values and every fifth takes fy, so at i = 35 both come from the table.
        const int fx = i % 7 == 0 ? fractions[next() % 6] : int(next() >> 16);
        const int fy = i % 5 == 0 ? fractions[next() % 6] : int(next() >> 16);
        // Each mismatch adds 1, which leaves one expectation at the end instead of 200000.
        disagreements += TurnedCopy::smooth(c[0], c[1], c[2], c[3], fx, fy) !=
                         TurnedCopy::smoothPortable(c[0], c[1], c[2], c[3], fx, fy);
    }
    EXPECT_EQ(disagreements, 0);
}
} // namespace
