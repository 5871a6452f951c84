// The automation dump of a small scene: scene and transition, settings, host calls, audio and the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Dump.h"
#include "base/DumpFields.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "services/AudioEngine.h"
#include "services/HostBridge.h"
#include "services/SettingsStore.h"
#include "ui/Button.h"

using namespace pf;
using Json = nlohmann::json;

namespace {

// The label in the first test needs a font at exactly this path; without it the assertion on the
// label stops that test.
const char* const kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A game layer with members of its own, as the game's scenes have.
class CounterLayer : public Layer {
public:
    // The layer is handed to the autorelease pool, so a caller has to add it to a parent to keep
    // it. Only the pointer dumpName is stored, so the text must outlive the layer; the tests pass
    // string literals.
    static CounterLayer* create(const char* dumpName) {
        auto* layer = new CounterLayer();
        layer->init();
        layer->dumpName_ = dumpName;
        layer->autorelease();
        return layer;
    }
    const char* getDumpClassName() const override { return dumpName_; }
    // Fixed values for the first test to find: one plain field, and one inside a group, which has
    // to come out as a nested object (fields.placeArr.place1).
    void dumpFields(DumpFields& fields) const override {
        fields.set("servedCustomerCount", 3);
        fields.group("placeArr").set("place1", true);
    }

private:
    const char* dumpName_ = "CounterLayer";
};

// The layer becomes the scene's first child, and the tests rely on that when they read children[0]
// of the tree. layerOut may be left null when the test does not need the layer itself.
Scene* sceneWith(const char* layerName, Layer** layerOut = nullptr) {
    Scene* scene = Scene::create();
    CounterLayer* layer = CounterLayer::create(layerName);
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

class DumpTest : public ::testing::Test {
protected:
    // The settings store and the host bridge are singletons shared by all tests in the process, so
    // each test starts with its own database, an emptied bridge and one registered call.
    // forgetSinceDump comes last, to drop whatever an earlier test left to be reported.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("scoopalo-dump-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(SettingsStore::getInstance().open((folder_ / "settings.db").string()));
        HostBridge::getInstance().clear();
        HostBridge::getInstance().registerVoid("org/scoopalo/app/AppActivity", "showAddBanner", [] {});
        host::forgetSinceDump();
    }
    // The store is closed before its folder is deleted, since the database file lies inside it.
    void TearDown() override {
        SettingsStore::getInstance().close();
        HostBridge::getInstance().clear();
        std::filesystem::remove_all(folder_);
    }
    // Json::parse throws on malformed text, so a dump that is not valid JSON fails the test at
    // this point.
    Json dump() { return Json::parse(host::dumpState()); }

    Harness harness_{SCOOPALO_ASSET_DIR};
    std::filesystem::path folder_;
};

TEST_F(DumpTest, DescribesTheRunningSceneAndWhatHappenedSinceThePreviousDump) {
    Layer* layer = nullptr;
    Scene* scene = sceneWith("CounterLayer", &layer);
    // Four bytes per pixel for 4 x 2 pixels: 32 bytes, all 255, make an opaque white picture.
    Texture2D* texture = Texture2D::createFromPixels("dot", 4, 2, std::vector<unsigned char>(4 * 2 * 4, 255));
    // The frame has to be in the cache before the sprite is created, because the sprite looks it
    // up by this name. The same name is expected back as "picture".
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 2)), "dot.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("dot.png");
    sprite->setPosition(100, 50);
    sprite->setScale(2, 3);
    sprite->setTag(2211);
    sprite->setName("place2");
    sprite->setGlobalZOrder(11);
    sprite->setOpacity(128);
    layer->addChild(sprite, 4);
    Label* label = Label::createWithTTF("Coins: 5", kFont, 24);
    ASSERT_TRUE(label);
    // Neither value is exact as a float. Widened to double, 0.1f would print as
    // 0.10000000149011612, so these numbers show whether the dump writes the short float form.
    label->setPosition(334.04272f, 0.1f);
    label->setRotation(12.3f);
    layer->addChild(label);
    ui::Button* button = ui::Button::create();
    ASSERT_TRUE(button);
    // Disabled on purpose: a dump that wrote true for every widget would otherwise pass.
    button->setEnabled(false);
    layer->addChild(button);
    harness_.runWithScene(scene);
    harness_.frames(3);

    SettingsStore::getInstance().setIntegerForKey("TOTALCOIN", 12);
    // 0.5 here and 0.25 below are exact in binary, so the checks can compare them with EXPECT_EQ
    // after the trip through text.
    SettingsStore::getInstance().setDoubleForKey("volume", 0.5);
    HostBridge::getInstance().callVoid("org/scoopalo/app/AppActivity", "showAddBanner");
    // Nothing is registered under this name, so the call must not show up in the dump's "host"
    // list.
    HostBridge::getInstance().callVoid("org/scoopalo/app/AppActivity", "noSuchCall");
    // One byte in each file is enough, as the checks look at the paths and states reported and not
    // at any sound.
    const std::string pop = (folder_ / "pop.wav").string(), theme = (folder_ / "theme.mp3").string();
    std::ofstream(pop) << "x";
    std::ofstream(theme) << "x";
    AudioEngine::getInstance().playEffect(pop);
    AudioEngine::getInstance().playBackgroundMusic(theme, true);
    AudioEngine::getInstance().setEffectsVolume(0.25f);

    // Searched as text, because the point is how the numbers are written. The comma at the end of
    // each pattern makes extra digits fail the match.
    const std::string raw = host::dumpState();
    EXPECT_NE(raw.find("\"x\":334.04272,\"y\":0.1,"), std::string::npos)
        << "positions read as the game's floats, as its own fields do: " << raw;
    EXPECT_NE(raw.find("\"rotation\":12.3,"), std::string::npos);
    // This is already the second dump, with no forgetSinceDump in between, so the host call and
    // the effect must still be in it.
    Json d = dump();
    EXPECT_EQ(d.at("frame").get<double>(), 3);
    // Three frames of 1/60 s make 0.05 s. 1/60 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(d.at("time").get<double>(), 3.0 / 60, 1e-4);
    EXPECT_EQ(d.at("scene").get<std::string>(), "CounterLayer");
    EXPECT_FALSE(d.at("transition").get<bool>());
    EXPECT_EQ(d.at("settings").at("TOTALCOIN").get<double>(), 12);
    EXPECT_EQ(d.at("settings").at("volume").get<double>(), 0.5);
    ASSERT_EQ(d.at("host").size(), 1u) << "a failed look-up is not a call";
    EXPECT_EQ(d.at("host").at(0).at(0).get<std::string>(), "showAddBanner");
    EXPECT_EQ(d.at("host").at(0).at(1).get<std::string>(), "()V");
    EXPECT_EQ(d.at("audio").at("music").get<std::string>(), theme);
    EXPECT_TRUE(d.at("audio").at("playing").get<bool>());
    EXPECT_FALSE(d.at("audio").at("paused").get<bool>());
    EXPECT_EQ(d.at("audio").at("volume").get<double>(), 1);
    EXPECT_EQ(d.at("audio").at("effectsVolume").get<double>(), 0.25);
    ASSERT_EQ(d.at("audio").at("effects").size(), 1u);
    EXPECT_EQ(d.at("audio").at("effects").at(0).get<std::string>(), pop);

    const Json& tree = d.at("tree");
    EXPECT_EQ(tree.at("class").get<std::string>(), "Scene");
    const Json& game = tree.at("children").at(0);
    EXPECT_EQ(game.at("class").get<std::string>(), "CounterLayer");
    EXPECT_EQ(game.at("fields").at("servedCustomerCount").get<double>(), 3);
    EXPECT_TRUE(game.at("fields").at("placeArr").at("place1").get<bool>());
    const Json* found = nullptr;
    const Json* text = nullptr;
    const Json* widget = nullptr;
    // The children are picked out by what they contain, so the test does not depend on their order
    // in the dump. The button is recognised by its "enabled" key, which the sprite and the label
    // must not have. The pointers lead into d and hold as long as it is not changed.
    for (const Json& child : game.at("children")) {
        if (child.at("class").get<std::string>() == "Sprite") found = &child;
        if (child.at("class").get<std::string>() == "Label") text = &child;
        if (child.contains("enabled")) widget = &child;
    }
    ASSERT_TRUE(found && text);
    const Json& spr = *found;
    EXPECT_EQ(spr.at("picture").get<std::string>(), "dot.png");
    EXPECT_EQ(spr.at("name").get<std::string>(), "place2");
    EXPECT_EQ(spr.at("tag").get<double>(), 2211);
    EXPECT_EQ(spr.at("x").get<double>(), 100);
    EXPECT_EQ(spr.at("y").get<double>(), 50);
    EXPECT_EQ(spr.at("z").get<double>(), 4);
    EXPECT_EQ(spr.at("globalZ").get<double>(), 11);
    EXPECT_EQ(spr.at("scaleX").get<double>(), 2);
    EXPECT_EQ(spr.at("scaleY").get<double>(), 3);
    EXPECT_EQ(spr.at("rotation").get<double>(), 0);
    EXPECT_EQ(spr.at("opacity").get<double>(), 128);
    EXPECT_TRUE(spr.at("visible").get<bool>());
    EXPECT_FALSE(spr.contains("text"));
    EXPECT_FALSE(spr.contains("enabled")) << "only widgets say whether they are enabled";
    // 4 x 2 points, scaled 2 x 3, centred on (100, 50).
    EXPECT_EQ(spr.at("world").at(0).get<double>(), 96);
    // The corners are worked out from the centre: half the width is 4 * 2 / 2 = 4, giving 96 and
    // 104, and half the height is 2 * 3 / 2 = 3, giving 47 and 53. The order is left, bottom,
    // right, top.
    EXPECT_EQ(spr.at("world").at(1).get<double>(), 47);
    EXPECT_EQ(spr.at("world").at(2).get<double>(), 104);
    EXPECT_EQ(spr.at("world").at(3).get<double>(), 53);
    EXPECT_EQ((*text).at("text").get<std::string>(), "Coins: 5");
    EXPECT_GT((*text).at("world").at(2).get<double>(), (*text).at("world").at(0).get<double>()) << "text has width";
    ASSERT_TRUE(widget);
    EXPECT_FALSE((*widget).at("enabled").get<bool>());

    Json undelivered = dump();
    EXPECT_EQ(undelivered.at("host").size(), 1u) << "a dump that was not delivered loses nothing";
    EXPECT_EQ(undelivered.at("audio").at("effects").size(), 1u);
    // The step that confirms delivery: only after it may the host calls and effects disappear from
    // the next dump.
    host::forgetSinceDump();
    Json again = dump();
    EXPECT_TRUE(again.at("host").empty()) << "calls are reported once";
    EXPECT_TRUE(again.at("audio").at("effects").empty()) << "effects are reported once";
    EXPECT_EQ(again.at("settings").at("TOTALCOIN").get<double>(), 12) << "settings are the whole store every time";
}

// A long stretch between two dumps (the loading bar calls the host two hundred times a second):
// collected after every frame, every call is still reported, in order.
TEST_F(DumpTest, EveryHostCallBetweenTwoDumpsIsReportedHoweverMany) {
    HostBridge& bridge = HostBridge::getInstance();
    bridge.registerVoid("org/scoopalo/app/AppActivity", "showAdmobInterstitial", [] {});
    bridge.registerBool("org/scoopalo/app/AppActivity", "isInterstialClosed", [] { return false; });
    // Three times MAX_RECORDED_CALLS calls are made in all, so a full report depends on
    // collectSinceDump taking them over after each round.
    const size_t frames = HostBridge::MAX_RECORDED_CALLS; // each frame makes three calls
    for (size_t i = 0; i < frames; ++i) {
        // The very first call has a name used nowhere else in the loop, so losing the oldest
        // entries would show at index 0.
        bridge.callVoid("org/scoopalo/app/AppActivity", i == 0 ? "showAddBanner" : "showAdmobInterstitial");
        bridge.callBool("org/scoopalo/app/AppActivity", "isInterstialClosed");
        bridge.callVoid("org/scoopalo/app/AppActivity", "showAdmobInterstitial");
        host::collectSinceDump();
    }
    harness_.runWithScene(sceneWith("CounterLayer"));
    Json d = dump();
    ASSERT_EQ(d.at("host").size(), frames * 3);
    EXPECT_EQ(d.at("host").at(0).at(0).get<std::string>(), "showAddBanner") << "the first call is still there";
    EXPECT_EQ(d.at("host").at(1).at(0).get<std::string>(), "isInterstialClosed");
    // The second entry is the call's signature in JNI notation: no arguments, with Z for a boolean
    // result and V for none.
    EXPECT_EQ(d.at("host").at(1).at(1).get<std::string>(), "()Z");
    EXPECT_EQ(d.at("host").at(frames * 3 - 1).at(0).get<std::string>(), "showAdmobInterstitial");
}

TEST_F(DumpTest, DuringACrossFadeTheOutgoingSceneIsTheOneDescribed) {
    harness_.runWithScene(sceneWith("FirstLayer"));
    harness_.frames(1);
    // The fade lasts 1 s, or 60 frames. The dump after 10 frames falls inside it; 60 more make 70,
    // which is past its end.
    Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, sceneWith("SecondLayer")));
    harness_.frames(10);
    Json during = dump();
    EXPECT_TRUE(during.at("transition").get<bool>());
    EXPECT_EQ(during.at("scene").get<std::string>(), "FirstLayer");
    EXPECT_EQ(during.at("tree").at("children").at(0).at("class").get<std::string>(), "FirstLayer");
    harness_.frames(60);
    Json after = dump();
    EXPECT_FALSE(after.at("transition").get<bool>());
    EXPECT_EQ(after.at("scene").get<std::string>(), "SecondLayer");
}

} // namespace
