// The shared fixture of game tests: harness, fresh store in a temporary folder, seeded chance, fixed clock.
#include "GameTestFixture.h"

#include "common/AssistOptions.h"

#include <cstdlib>
#include <filesystem>

#include "base/Log.h"
#include "base/Rand48.h"
#include "base/Random.h"
#include "services/Clock.h"
#include "services/HostBridge.h"
#include "services/OpenUrl.h"
#include "levels/FirstPlay.h"
#include "levels/LevelInfo.h"
#include "levels/LevelOutcome.h"
#include "levels/SelectionScene.h"
#include "common/HostCalls.h"
#include "shell/LoadingScene.h"
#include "shell/RouteTable.h"

#ifndef SCOOPALO_ASSET_DIR
#error "SCOOPALO_ASSET_DIR must name the generated asset tree"
#endif

// Gives game tests a common starting state. SetUp makes a temporary folder, sends log lines to
// logLines_, creates the harness, opens a new settings store, fixes chance and time, and resets
// singletons and scene statics that outlive a single test; TearDown removes the hooks, the store
// and the folder. SetUp registers no host operations, so a test that wants the fake host calls
// host.install() itself, after which those operations append their names to calls.
void FakeHost::install() {
    auto& bridge = pf::HostBridge::getInstance();
    for (const char* name :
         {"showAddBanner", "hideAddBanner", "requestNewInterstitial", "showAdmobInterstitial", "showExitDialogue"}) {
        std::string op = name;
        bridge.registerVoid(activity::CLASS_PATH, op, [this, op] { calls.push_back(op); });
    }
    bridge.registerBool(activity::CLASS_PATH, "isInterstialClosed", [this] {
        calls.push_back("isInterstialClosed");
        return interstitialClosed;
    });
}

int FakeHost::count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
}

void GameTest::SetUp() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "scoopalo-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr) << "cannot make a temporary folder";
    tempDir_ = made;
    storePath_ = tempDir_ + "/settings.db";

    pf::setLogSink(
        [this](pf::LogLevel, const std::string&, const std::string& message) { logLines_.push_back(message); });
    harness_ = std::make_unique<pf::Harness>(SCOOPALO_ASSET_DIR);
    pf::SettingsStore::getInstance().close();
    ASSERT_TRUE(pf::SettingsStore::getInstance().open(storePath_));
    pf::setRandomSeed(SEED);
    pf::rand48::seed(SEED);
    pf::clock::setFixed(FIXED_NOW);
    pf::HostBridge::getInstance().clear();
    pf::HostBridge::getInstance().takeCalls();
    pf::clearOpenedUrls();
    pf::setUrlOpener([](const std::string&) { return true; });
    pf::AudioEngine::getInstance().takePlayedEffects();
    // The class-wide state of the scene flow starts as at library load.
    LoadingScene::sceneNum = 1;
    LoadingScene::currentTime = 12.0f;
    *SelectionScene::levelInfo = LevelInfo();
    // The plain floor and house card, as with --no-hints: the tests of the guidance turn it on.
    first_play::reset();
    first_play::setGuidanceOn(false);
    lastLevelOutcome() = LevelOutcome{};
    // Scenes move on through the routes the game installs at launch, also when a test starts mid-flow.
    installRouteTable();
    // Every assist option as an old store reads it: off, the usual speed, set for no run.
    assist::clearThisRun();
    assist::setTouchOnlyDevice(false);
    logLines_.clear();
}

void GameTest::TearDown() {
    // The harness goes first, while the log sink, the store and the fixed clock are still in
    // place.
    harness_.reset();
    pf::setLogSink({});
    pf::setUrlOpener({});
    pf::HostBridge::getInstance().clear();
    pf::SettingsStore::getInstance().close();
    pf::clock::useReal();
    std::error_code ignored;
    // The path is empty when mkdtemp failed; the error code overload keeps a failed removal from
    // throwing.
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
}

pf::TransitionScene* GameTest::runningTransition() const {
    return dynamic_cast<pf::TransitionScene*>(pf::Director::getInstance()->getRunningScene());
}

pf::Scene* GameTest::runningGameScene() const {
    pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<pf::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

int GameTest::logCount(const std::string& message) const {
    int n = 0;
    for (const auto& line : logLines_) n += line == message ? 1 : 0;
    return n;
}

std::vector<std::string> GameTest::takeEffects() {
    std::vector<std::string> paths;
    for (const auto& e : pf::AudioEngine::getInstance().takePlayedEffects()) paths.emplace_back(e.path);
    return paths;
}
