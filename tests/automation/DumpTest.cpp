// The automation dump of a small scene: scene and transition, settings, host calls, audio and the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Dump.h"
#include "JsonRead.h"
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

namespace {

const char* const kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A game layer with members of its own, as the game's scenes have.
class CounterLayer : public Layer {
public:
    static CounterLayer* create(const char* dumpName) {
        auto* layer = new CounterLayer();
        layer->init();
        layer->dumpName_ = dumpName;
        layer->autorelease();
        return layer;
    }
    const char* getDumpClassName() const override { return dumpName_; }
    void dumpFields(DumpFields& fields) const override {
        fields.set("servedCustomerCount", 3);
        fields.group("placeArr").set("place1", true);
    }

private:
    const char* dumpName_ = "CounterLayer";
};

Scene* sceneWith(const char* layerName, Layer** layerOut = nullptr) {
    Scene* scene = Scene::create();
    CounterLayer* layer = CounterLayer::create(layerName);
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("scoopalo-dump-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(SettingsStore::getInstance().open((folder_ / "settings.db").string()));
        HostBridge::getInstance().clear();
        HostBridge::getInstance().registerVoid("org/scoopalo/app/AppActivity", "showAddBanner", [] {});
        host::forgetSinceDump();
    }
    void TearDown() override {
        SettingsStore::getInstance().close();
        HostBridge::getInstance().clear();
        std::filesystem::remove_all(folder_);
    }
    testjson::Value dump() { return testjson::parse(host::dumpState()); }

    Harness harness_{SCOOPALO_ASSET_DIR};
    std::filesystem::path folder_;
};

TEST_F(DumpTest, DescribesTheRunningSceneAndWhatHappenedSinceThePreviousDump) {
    Layer* layer = nullptr;
    Scene* scene = sceneWith("CounterLayer", &layer);
    Texture2D* texture = Texture2D::createFromPixels("dot", 4, 2, std::vector<unsigned char>(4 * 2 * 4, 255));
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
    label->setPosition(334.04272f, 0.1f);
    label->setRotation(12.3f);
    layer->addChild(label);
    ui::Button* button = ui::Button::create();
    ASSERT_TRUE(button);
    button->setEnabled(false);
    layer->addChild(button);
    harness_.runWithScene(scene);
    harness_.frames(3);

    SettingsStore::getInstance().setIntegerForKey("TOTALCOIN", 12);
    SettingsStore::getInstance().setDoubleForKey("volume", 0.5);
    HostBridge::getInstance().callVoid("org/scoopalo/app/AppActivity", "showAddBanner");
    HostBridge::getInstance().callVoid("org/scoopalo/app/AppActivity", "noSuchCall");
    const std::string pop = (folder_ / "pop.wav").string(), theme = (folder_ / "theme.mp3").string();
    std::ofstream(pop) << "x";
    std::ofstream(theme) << "x";
    AudioEngine::getInstance().playEffect(pop);
    AudioEngine::getInstance().playBackgroundMusic(theme, true);
    AudioEngine::getInstance().setEffectsVolume(0.25f);

    const std::string raw = host::dumpState();
    EXPECT_NE(raw.find("\"x\":334.04272,\"y\":0.1,"), std::string::npos)
        << "positions read as the game's floats, as its own fields do: " << raw;
    EXPECT_NE(raw.find("\"rotation\":12.3,"), std::string::npos);
    testjson::Value d = dump();
    EXPECT_EQ(d["frame"].number, 3);
    EXPECT_NEAR(d["time"].number, 3.0 / 60, 1e-4);
    EXPECT_EQ(d["scene"].text, "CounterLayer");
    EXPECT_FALSE(d["transition"].flag);
    EXPECT_EQ(d["settings"]["TOTALCOIN"].number, 12);
    EXPECT_EQ(d["settings"]["volume"].number, 0.5);
    ASSERT_EQ(d["host"].items.size(), 1u) << "a failed look-up is not a call";
    EXPECT_EQ(d["host"][0][0].text, "showAddBanner");
    EXPECT_EQ(d["host"][0][1].text, "()V");
    EXPECT_EQ(d["audio"]["music"].text, theme);
    EXPECT_TRUE(d["audio"]["playing"].flag);
    EXPECT_FALSE(d["audio"]["paused"].flag);
    EXPECT_EQ(d["audio"]["volume"].number, 1);
    EXPECT_EQ(d["audio"]["effectsVolume"].number, 0.25);
    ASSERT_EQ(d["audio"]["effects"].items.size(), 1u);
    EXPECT_EQ(d["audio"]["effects"][0].text, pop);

    const testjson::Value& tree = d["tree"];
    EXPECT_EQ(tree["class"].text, "Scene");
    const testjson::Value& game = tree["children"][0];
    EXPECT_EQ(game["class"].text, "CounterLayer");
    EXPECT_EQ(game["fields"]["servedCustomerCount"].number, 3);
    EXPECT_TRUE(game["fields"]["placeArr"]["place1"].flag);
    const testjson::Value* found = nullptr;
    const testjson::Value* text = nullptr;
    const testjson::Value* widget = nullptr;
    for (const testjson::Value& child : game["children"].items) {
        if (child["class"].text == "Sprite") found = &child;
        if (child["class"].text == "Label") text = &child;
        if (child.has("enabled")) widget = &child;
    }
    ASSERT_TRUE(found && text);
    const testjson::Value& spr = *found;
    EXPECT_EQ(spr["picture"].text, "dot.png");
    EXPECT_EQ(spr["name"].text, "place2");
    EXPECT_EQ(spr["tag"].number, 2211);
    EXPECT_EQ(spr["x"].number, 100);
    EXPECT_EQ(spr["y"].number, 50);
    EXPECT_EQ(spr["z"].number, 4);
    EXPECT_EQ(spr["globalZ"].number, 11);
    EXPECT_EQ(spr["scaleX"].number, 2);
    EXPECT_EQ(spr["scaleY"].number, 3);
    EXPECT_EQ(spr["rotation"].number, 0);
    EXPECT_EQ(spr["opacity"].number, 128);
    EXPECT_TRUE(spr["visible"].flag);
    EXPECT_FALSE(spr.has("text"));
    EXPECT_FALSE(spr.has("enabled")) << "only widgets say whether they are enabled";
    // 4 x 2 points, scaled 2 x 3, centred on (100, 50).
    EXPECT_EQ(spr["world"][0].number, 96);
    EXPECT_EQ(spr["world"][1].number, 47);
    EXPECT_EQ(spr["world"][2].number, 104);
    EXPECT_EQ(spr["world"][3].number, 53);
    EXPECT_EQ((*text)["text"].text, "Coins: 5");
    EXPECT_GT((*text)["world"][2].number, (*text)["world"][0].number) << "text has width";
    ASSERT_TRUE(widget);
    EXPECT_FALSE((*widget)["enabled"].flag);

    testjson::Value undelivered = dump();
    EXPECT_EQ(undelivered["host"].items.size(), 1u) << "a dump that was not delivered loses nothing";
    EXPECT_EQ(undelivered["audio"]["effects"].items.size(), 1u);
    host::forgetSinceDump();
    testjson::Value again = dump();
    EXPECT_TRUE(again["host"].items.empty()) << "calls are reported once";
    EXPECT_TRUE(again["audio"]["effects"].items.empty()) << "effects are reported once";
    EXPECT_EQ(again["settings"]["TOTALCOIN"].number, 12) << "settings are the whole store every time";
}

// A long stretch between two dumps (the loading bar calls the host two hundred times a second):
// collected after every frame, every call is still reported, in order.
TEST_F(DumpTest, EveryHostCallBetweenTwoDumpsIsReportedHoweverMany) {
    HostBridge& bridge = HostBridge::getInstance();
    bridge.registerVoid("org/scoopalo/app/AppActivity", "showAdmobInterstitial", [] {});
    bridge.registerBool("org/scoopalo/app/AppActivity", "isInterstialClosed", [] { return false; });
    const size_t frames = HostBridge::MAX_RECORDED_CALLS; // each frame makes three calls
    for (size_t i = 0; i < frames; ++i) {
        bridge.callVoid("org/scoopalo/app/AppActivity", i == 0 ? "showAddBanner" : "showAdmobInterstitial");
        bridge.callBool("org/scoopalo/app/AppActivity", "isInterstialClosed");
        bridge.callVoid("org/scoopalo/app/AppActivity", "showAdmobInterstitial");
        host::collectSinceDump();
    }
    harness_.runWithScene(sceneWith("CounterLayer"));
    testjson::Value d = dump();
    ASSERT_EQ(d["host"].items.size(), frames * 3);
    EXPECT_EQ(d["host"][0][0].text, "showAddBanner") << "the first call is still there";
    EXPECT_EQ(d["host"][1][0].text, "isInterstialClosed");
    EXPECT_EQ(d["host"][1][1].text, "()Z");
    EXPECT_EQ(d["host"][frames * 3 - 1][0].text, "showAdmobInterstitial");
}

TEST_F(DumpTest, DuringACrossFadeTheOutgoingSceneIsTheOneDescribed) {
    harness_.runWithScene(sceneWith("FirstLayer"));
    harness_.frames(1);
    Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, sceneWith("SecondLayer")));
    harness_.frames(10);
    testjson::Value during = dump();
    EXPECT_TRUE(during["transition"].flag);
    EXPECT_EQ(during["scene"].text, "FirstLayer");
    EXPECT_EQ(during["tree"]["children"][0]["class"].text, "FirstLayer");
    harness_.frames(60);
    testjson::Value after = dump();
    EXPECT_FALSE(after["transition"].flag);
    EXPECT_EQ(after["scene"].text, "SecondLayer");
}

} // namespace
