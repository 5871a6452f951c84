// Window play on SDL's dummy video driver, frame by frame at the measured time, as the desktop's loop
// and the browser's animation frames run it: a level started from the command line, and a window
// hidden while the level fades in.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Host.h"
#include "Options.h"
#include "common/PauseSwitch.h"
#include "core/Director.h"
#include "core/Transition.h"
#include "shop/PlayingScene.h"

namespace {

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("scoopalo-window-play-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (host_) host_->finish();
        host_.reset();
        pf::Director::getInstance()->reset(); // the scenes, and a pause, end with the run
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // The game in its window, started at `level`.
    void startAtLevel(int level) {
        host::Options options;
        options.level = level;
        options.seed = 7;
        options.noAds = true;
        options.dataDir = (dir_ / "data").string();
        options.assetsDir = SCOOPALO_ASSET_DIR;
        host_ = std::make_unique<host::Host>(std::move(options), [](const std::string&) { return false; });
        std::string error;
        ASSERT_TRUE(host_->startForPlay(error)) << error;
    }
    // Frames about 10 ms apart until `done` holds or `seconds` have gone by; whether it held.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        const Uint64 until = SDL_GetTicks64() + Uint64(seconds * 1000);
        while (SDL_GetTicks64() < until) {
            if (!host_->playFrame()) return false;
            if (done()) return true;
            SDL_Delay(10);
        }
        return done();
    }
    void playFor(double seconds) {
        playUntil([] { return false; }, seconds);
    }
    static PlayingScene* floor() {
        pf::Scene* running = pf::Director::getInstance()->getRunningScene();
        if (!running || dynamic_cast<pf::TransitionScene*>(running) || running->getChildren().empty()) return nullptr;
        return dynamic_cast<PlayingScene*>(running->getChildren().front());
    }

    std::filesystem::path dir_;
    std::unique_ptr<host::Host> host_;
};

TEST_F(WindowPlay, ALevelFromTheCommandLineFadesInAndPlaysWithItsClockRunning) {
    startAtLevel(3);
    ASSERT_TRUE(host_->playFrame());
    ASSERT_TRUE(pf::Director::getInstance()->isInTransition()) << "the level fades in over the first frames";
    ASSERT_TRUE(playUntil([] { return floor() != nullptr; }, 3)) << "the fade into the level never ended";
    EXPECT_FALSE(pause_switch::isPaused()) << "setting up the window is not the player hiding it";
    const float clock = floor()->timeLeft();
    playFor(0.5);
    EXPECT_LT(floor()->timeLeft(), clock - 0.2f) << "the level clock runs";
}

TEST_F(WindowPlay, AWindowHiddenWhileTheLevelFadesInComesBackToTheLevelUnderItsPausePanel) {
    startAtLevel(3);
    ASSERT_TRUE(host_->playFrame());
    ASSERT_TRUE(pf::Director::getInstance()->isInTransition());
    host_->windowShown(false);
    playFor(0.2);
    host_->windowShown(true);
    ASSERT_TRUE(playUntil([] { return floor() != nullptr; }, 3)) << "the fade into the level never ended";
    EXPECT_TRUE(pause_switch::isPaused());
    const float clock = floor()->timeLeft();
    playFor(0.3);
    EXPECT_EQ(floor()->timeLeft(), clock) << "the level clock waits for Resume";
    pause_switch::resume();
    playFor(0.5);
    EXPECT_LT(floor()->timeLeft(), clock - 0.2f);
}

} // namespace
