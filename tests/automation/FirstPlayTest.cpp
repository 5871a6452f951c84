// A new player's first level with the desktop's own stand-ins: the lesson card on the way in, then a
// casual player who waits for each hint and does what it shows; the dump's record lists them in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Dump.h"
#include "StandIns.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "levels/FirstPlay.h"
#include "levels/SelectionScene.h"
#include "services/AudioEngine.h"
#include "services/HostBridge.h"
#include "services/SettingsStore.h"
#include "shell/AppDelegate.h"
#include "shell/RouteTable.h"
#include "shop/PlayingScene.h"

namespace {

using Json = nlohmann::json;
using Kind = FloorHints::Kind;

class FirstPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("scoopalo-first-play-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        harness_ = std::make_unique<pf::Harness>(SCOOPALO_ASSET_DIR);
        pf::SettingsStore::getInstance().close();
        ASSERT_TRUE(pf::SettingsStore::getInstance().open((dir_ / "settings.db").string()));
        pf::HostBridge::getInstance().clear();
        standIns_.registerOn(pf::HostBridge::getInstance());
        first_play::reset();
        installRouteTable();
    }
    void TearDown() override {
        harness_.reset();
        pf::HostBridge::getInstance().clear();
        pf::SettingsStore::getInstance().close();
        first_play::reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // Frames as the host runs them: its stand-ins' time first, then the game's frame.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            standIns_.tick(1.0f / 60);
            harness_->frames(1);
        }
    }
    void wait(float seconds) { frames(int(seconds * 60 + 0.5f)); }
    void tap(const pf::Vec2& at) {
        harness_->touchDown(at.x, at.y);
        standIns_.tick(1.0f / 60);
        harness_->touchUp(at.x, at.y);
        standIns_.tick(1.0f / 60);
    }
    // A casual player's drag: 0.4 s from one point to the other, one finger.
    void drag(const pf::Vec2& from, const pf::Vec2& to) {
        harness_->touchDown(from.x, from.y);
        for (int i = 1; i <= 24; ++i) {
            standIns_.tick(1.0f / 60);
            const pf::Vec2 at = from + (to - from) * (float(i) / 24);
            harness_->touchMove(at.x, at.y);
        }
        harness_->touchUp(to.x, to.y);
    }
    static PlayingScene* floor() {
        pf::Scene* running = pf::Director::getInstance()->getRunningScene();
        if (!running || dynamic_cast<pf::TransitionScene*>(running) || running->getChildren().empty()) return nullptr;
        return dynamic_cast<PlayingScene*>(running->getChildren().front());
    }

    std::filesystem::path dir_;
    std::unique_ptr<pf::Harness> harness_;
    host::StandIns standIns_{false};
    AppDelegate app_;
};

TEST_F(FirstPlay, ACasualPlayerOnAFreshStoreIsShownTheLessonThenEachHintInOrder) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    // As the first-visit script goes: OK on the notice, Play, the lesson card while the map loads,
    // the map dragged back to its first screen, level 1.
    frames(30);
    tap({334, 201});
    wait(2);
    tap({439, 110});
    wait(0.6);
    ASSERT_TRUE(standIns_.cardIsLesson()) << "the house card before the first level is the lesson";
    wait(6);
    EXPECT_FALSE(standIns_.cardShowing());
    for (int i = 0; i < 4; ++i) drag({100, 300}, {900, 300});
    wait(2);
    tap({99, 159});
    wait(1);
    PlayingScene* play = floor();
    ASSERT_NE(play, nullptr) << "level 1 on the floor";

    // The casual player: hands off until a hint shows, then 1.3 s to react, then what the hint shows.
    for (int step = 0; step < 8 && play->servedCustomerCount() == 0; ++step) {
        for (int i = 0; i < 100 && play->hints().shown() == Kind::None; ++i) frames(6);
        ASSERT_NE(play->hints().shown(), Kind::None) << "a hint within 10 s of doing nothing";
        const Kind hint = play->hints().shown();
        const pf::Vec2 from = play->hints().from(), to = play->hints().to();
        wait(1.3f);
        if (hint == Kind::Cone || hint == Kind::Family)
            tap(from);
        else
            drag(from, to);
        wait(0.1f);
    }
    wait(1);
    EXPECT_EQ(play->servedCustomerCount(), 1) << "the hints led to the first customer served";

    // The dump's record: the four lesson steps, then the hints, in the lesson's order.
    const Json dump = Json::parse(host::dumpState());
    std::vector<std::string> shown = dump["play"]["shown"];
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
              (std::vector<std::string>{"lesson1", "lesson2", "lesson3", "lesson4"}));
    EXPECT_EQ(shown[4], "hint:cone");
    EXPECT_EQ(shown[5], "hint:scoop");
    EXPECT_EQ(shown.back(), "hint:serve");
    for (size_t i = 6; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], "hint:topping");
    EXPECT_EQ(dump["play"]["paused"], false);
    EXPECT_EQ(dump["play"]["guidance"], true);
    EXPECT_EQ(dump["tree"]["children"][0]["fields"]["servedCustomerCount"], 1);
}

} // namespace
