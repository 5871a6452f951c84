// Particle systems: reading the property list, simulating both modes, finishing and removing themselves.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "base/Random.h"
#include "core/Harness.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::expectNear;
using testing_support::LogCapture;

// gtest builds a new fixture object for every test, so each one starts with its own Harness and
// nothing carries over through it. Tests that compare positions or counts seed the random
// generator themselves.
class Particles : public ::testing::Test {
protected:
    // Runs the emitter alone in a scene for half a second and returns what it draws then.
    DrawList drawnAfterHalfASecond(ParticleSystemQuad* p) {
        // The emitter has to be in a running scene before the frames are stepped, since the
        // harness advances the scene it was given. Thirty frames make the half second, so a frame
        // counts as a sixtieth.
        Scene* scene = Scene::create();
        scene->addChild(p);
        harness_.runWithScene(scene);
        harness_.frames(30);
        DrawList list;
        // Visiting by hand into a local list gives the draw commands of this moment alone, and the
        // identity transform leaves every toWorld in the scene's own coordinates.
        scene->visit(list, AffineTransform::IDENTITY);
        return list;
    }
    Harness harness_{SCOOPALO_TEST_DATA};
};

TEST_F(Particles, ReadsEveryKeyOfTheDefinition) {
    ParticleConfig c;
    RefPtr<Texture2D> texture;
    ASSERT_TRUE(parseParticleFile("particles/burst.plist", c, texture));
    EXPECT_EQ(c.emitterType, 0);
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVariance, 10);
    EXPECT_FLOAT_EQ(c.speed, 120);
    EXPECT_FLOAT_EQ(c.speedVariance, 20);
    EXPECT_FLOAT_EQ(c.life, 0.4f);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.1f);
    EXPECT_FLOAT_EQ(c.startSize, 12);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 2);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_EQ(c.startColor, (Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(c.endColor, (Color4F{1, 1, 1, 0}));
    EXPECT_EQ(c.gravity, Vec2(0, -100));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(4, 0));
    EXPECT_FLOAT_EQ(c.radialAccel, 5);
    EXPECT_FLOAT_EQ(c.tangentialAccel, -3);
    EXPECT_FLOAT_EQ(c.rotationStart, 0);
    EXPECT_FLOAT_EQ(c.rotationEnd, 90);
    // 20 / 0.4 gives 50 particles a second, the rate that the timed burst tests below lean on.
    EXPECT_FLOAT_EQ(c.emissionRate, 20 / 0.4f); // absent: max particles over life
    EXPECT_EQ(c.blendSource, 770);
    EXPECT_EQ(c.blendDestination, 1);
    EXPECT_EQ(c.textureFileName, "dot.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPath(), "particles/dot.png");

    // The same config and texture are passed in again, so the second file must overwrite what the
    // first left: emitterType goes from 0 to 1, duration from 0.5 to -1, endSize from 2 to -1.
    ASSERT_TRUE(parseParticleFile("particles/orbit.plist", c, texture));
    EXPECT_EQ(c.emitterType, 1);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.emissionRate, 30);
    EXPECT_FLOAT_EQ(c.maxRadius, 40);
    EXPECT_FLOAT_EQ(c.minRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.endSize, -1);
}

TEST_F(Particles, MalformedDefinitionsGiveAnEmitterOfNothingAndALogLine) {
    struct Case {
        const char* plist = nullptr;
        const char* why = nullptr;
    } cases[] = {
        {"particles/truncated.plist", "XML"},    {"particles/no-life.plist", "particleLifespan"},
        {"particles/bad-number.plist", "many"},  {"particles/absent.plist", "cannot be read"},
        {"atlas/format0.plist", "maxParticles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        // Declared before the emitter is created and renewed on each pass, so the lines counted
        // below belong to this one definition, from loading through the thirty frames.
        LogCapture capture;
        ParticleSystemQuad* p = ParticleSystemQuad::create(c.plist);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(drawnAfterHalfASecond(p).inDrawingOrder().empty());
        // Exactly one line also means the running emitter must not repeat the complaint every
        // frame. The assertion stops the test before lines[0] is read from an empty list.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].message.find(c.plist), std::string::npos) << capture.lines[0].message;
        EXPECT_NE(capture.lines[0].message.find(c.why), std::string::npos) << capture.lines[0].message;
    }
}

// Definitions past what a sparkle needs are refused, with the bound in the reason, before anything
// is made of them: no particle array, no picture.
TEST_F(Particles, DefinitionsBeyondTheBoundsAreRefusedWithTheReason) {
    // mkdtemp replaces the six X characters in place, so it needs a writable, terminated buffer,
    // and folder holds the real directory name afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "scoopalo-particles-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // Writes a definition that already has a lifespan, so a missing one cannot be the reason for
    // refusal. The temporary stream closes at the end of its statement, which puts the whole file
    // on disk before the path is returned.
    const auto definition = [&](const std::string& name, const std::string& keys) {
        const std::string path = std::string(folder) + "/" + name;
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            << "<key>particleLifespan</key><real>1</real>" << keys << "</dict></plist>\n";
        return path;
    };
    struct Case {
        std::string plist, why;
    };
    // 1e300 does not fit an int, so it must be compared with the bounds before any narrowing to
    // get the same message as 100000. In the last case 10 particles are within bounds, leaving the
    // picture at fault: 2u << 20 is 2097152 characters, twice the limit named.
    const Case cases[] = {
        {definition("many.plist", "<key>maxParticles</key><integer>100000</integer>"), "outside 0 to 5000"},
        {definition("huge.plist", "<key>maxParticles</key><real>1e300</real>"), "outside 0 to 5000"},
        {definition("negative.plist", "<key>maxParticles</key><integer>-1</integer>"), "outside 0 to 5000"},
        {definition("long.plist", "<key>maxParticles</key><integer>10</integer><key>textureImageData</key><string>" +
                                      std::string(2u << 20, 'A') + "</string>"),
         "at most 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        LogCapture capture;
        ParticleConfig config;
        RefPtr<Texture2D> texture;
        EXPECT_FALSE(parseParticleFile(c.plist, config, texture));
        EXPECT_EQ(texture, nullptr);
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].message.find(c.why), std::string::npos) << capture.lines[0].message;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Particles, AnEmbeddedPictureBecomesAWhiteDotWithAWarning) {
    LogCapture capture;
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/embedded.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->getConfig().hasEmbeddedTexture);
    // Counted before the emitter is ever run, so the warning has to come from creating it.
    EXPECT_EQ(capture.countMentioning("particles/embedded.plist"), 1);
    const DrawList list = drawnAfterHalfASecond(p);
    ASSERT_FALSE(list.inDrawingOrder().empty());
    const Texture2D* dot = list.inDrawingOrder()[0].texture;
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getPixels().size(), size_t(dot->getPixelsWide() * dot->getPixelsHigh() * 4));
    EXPECT_EQ(list.inDrawingOrder()[0].blend, BlendMode::Alpha); // blendFuncDestination absent: 771
}

TEST_F(Particles, AnEmbeddedGzipPictureIsDecodedIntoPixels) {
    LogCapture capture;
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/embedded-gzip.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(capture.lines.empty());
    const DrawList list = drawnAfterHalfASecond(p);
    ASSERT_FALSE(list.inDrawingOrder().empty());
    const Texture2D* t = list.inDrawingOrder()[0].texture;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(5, 4));
    // 5 by 4 pixels at four bytes each make 80. The check must stop the test on a shorter buffer,
    // because the lines below index into it.
    ASSERT_EQ(t->getPixels().size(), 80u);
    // Pixel (1, 2) of the fixture: (50, 120, 51, 225).
    const unsigned char* px = &t->getPixels()[(2 * 5 + 1) * 4];
    // px starts at byte 44: two rows of five pixels plus one, times four. Widening the bytes to
    // int makes a failure print numbers rather than characters.
    EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}), (std::array<int, 4>{50, 120, 51, 225}));
    expectNear(list.inDrawingOrder()[0].source, {0, 0, 5, 4});
}

TEST_F(Particles, AFiniteEmitterFinishesAndRemovesItself) {
    setRandomSeed(3);
    Scene* scene = Scene::create();
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/burst.plist");
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(480, 320);
    scene->addChild(p);
    harness_.runWithScene(scene);
    // The scene drops its reference when the emitter removes itself. Without this extra one, the
    // calls on p after that point could reach a destroyed object.
    p->retain();
    // At 50 a second about 12 particles exist by now, and none has died, as the shortest life is
    // 0.3 s.
    harness_.wait(0.25f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 5);
    EXPECT_LE(p->getParticleCount(), 20);
    harness_.wait(0.3f);
    EXPECT_FALSE(p->isActive()); // 0.5 s have passed: no more particles are made
    // Emission is over, but particles made late are still alive, so removal has to wait for the
    // last of them.
    EXPECT_EQ(p->getParent(), scene);
    // 1.15 s have passed in all, while a particle born at 0.5 s is gone by 1.0 s at the latest.
    harness_.wait(0.6f); // the longest life is 0.5 s
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The one reference left is the test's own, so the release below is the last.
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
}

TEST_F(Particles, WithoutAutoRemoveAFinishedEmitterStaysAndResetStartsItAgain) {
    Scene* scene = Scene::create();
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/burst.plist");
    scene->addChild(p);
    harness_.runWithScene(scene);
    harness_.wait(1.5f);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene);
    p->resetSystem();
    // Shorter than both the 0.5 s duration and the shortest life, so the restarted emitter must
    // still be active with its first particles showing.
    harness_.wait(0.1f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(Particles, GravityModeParticlesRiseThenFallAndDrawAdditively) {
    setRandomSeed(5);
    Scene* scene = Scene::create();
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/burst.plist");
    p->setPosition(100, 100);
    scene->addChild(p);
    harness_.runWithScene(scene);
    harness_.wait(0.1f);
    DrawList list;
    scene->visit(list, AffineTransform::IDENTITY);
    // Each living particle gives one draw command of its own.
    ASSERT_EQ(int(list.inDrawingOrder().size()), p->getParticleCount());
    bool turned = false; // rotationEnd 90: quads turn as they age
    for (const DrawCommand& cmd : list.inDrawingOrder()) {
        // One turned quad is enough, since the newest have hardly rotated. The oldest, at 0.1 s of
        // a life of 0.3 to 0.5 s, has turned 18 to 30 degrees.
        turned = turned || std::fabs(cmd.toWorld.b) > 0.05f;
        EXPECT_EQ(cmd.blend, BlendMode::Additive);
        const Vec2 centre = cmd.toWorld.apply({cmd.size.width / 2, cmd.size.height / 2});
        EXPECT_GT(centre.y, 100); // launched upwards at 100+ points per second
        // 4 is the spread of the starting point. The rest is the furthest sideways drift: 0.1 s at
        // the top speed of 140, times the sine of 10 degrees rounded up to 0.18, about 2.5 points.
        EXPECT_NEAR(centre.x, 100, 4 + 0.1f * 140 * 0.18f);
        // Sizes start at 12 give or take 2 and shrink to 2, so 2 and 14 enclose every age.
        EXPECT_GE(cmd.size.width, 2);
        EXPECT_LE(cmd.size.width, 14);
        EXPECT_EQ(cmd.texture, TextureCache::getInstance().getTextureForKey("particles/dot.png"));
    }
    EXPECT_TRUE(turned);
}

TEST_F(Particles, RadialModeParticlesCircleBetweenTheRadiiForEver) {
    setRandomSeed(9);
    Scene* scene = Scene::create();
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/orbit.plist");
    // Switched on so that the checks at the end show an endless emitter is not removed even when
    // removal is allowed.
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    harness_.runWithScene(scene);
    harness_.wait(0.5f);
    DrawList list;
    scene->visit(list, AffineTransform::IDENTITY);
    ASSERT_GT(list.inDrawingOrder().size(), 5u);
    for (const DrawCommand& cmd : list.inDrawingOrder()) {
        const Vec2 centre = cmd.toWorld.apply({cmd.size.width / 2, cmd.size.height / 2});
        // The emitter was never positioned, so it sits at the scene's origin and the length of
        // centre is the orbit's radius. The extra 0.01 allows for rounding.
        EXPECT_LE(centre.length(), 40.01f);
        EXPECT_GE(centre.length(), 9.99f);
        EXPECT_FLOAT_EQ(cmd.size.width, 6); // finish size -1 keeps the start size
    }
    harness_.wait(5);
    EXPECT_TRUE(p->isActive()); // duration -1 runs for ever
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_LE(p->getParticleCount(), 50);
    EXPECT_GE(p->getParticleCount(), 25); // 30 a second, each living one second
}

} // namespace
} // namespace pf
