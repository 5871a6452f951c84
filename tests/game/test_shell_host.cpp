// The host activity calls: which scene asks for what, the back key's exit dialogue, and a host that is not there.
#include <functional>

#include "GameTestFixture.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "render/Texture.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "services/HostBridge.h"
#include "common/HostCalls.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/PlayingScene.h"

namespace {

struct SceneCase {
    const char* name = nullptr;
    std::function<pf::Scene*()> make;
    const char* setUpCall = nullptr; // the host call the scene's set-up makes
};

// The names are also compared with the layers' dump class names, so they must match those exactly.
// The last test picks its scene by index, so the order counts too.
const SceneCase SCENES[] = {
    {"PrivacyPolicy", [] { return PrivacyPolicy::createScene(); }, "hideAddBanner"},
    {"MainScene", [] { return MainScene::createScene(); }, "showAddBanner"},
    {"LoadingScene", [] { return LoadingScene::createScene(); }, "requestNewInterstitial"},
    {"SelectionScene", [] { return SelectionScene::createScene(); }, "showAddBanner"},
    {"PlayingScene", [] { return PlayingScene::createScene(); }, "hideAddBanner"},
    {"LevelCompleted", [] { return LevelCompleted::createScene(); }, "showAddBanner"},
    {"GameOver", [] { return GameOver::createScene(); }, "showAddBanner"},
};

class HostCalls : public GameTest {
protected:
    // The level record is shared by all scenes, so it is filled before the scene is made: a scene
    // that reads it then finds level 1, whatever ran before.
    void startScene(const SceneCase& c) {
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        harness().runWithScene(c.make());
        harness().frames(1);
    }
};

TEST_F(HostCalls, EachSceneMakesItsSetUpCallOnce) {
    host.install();
    for (const SceneCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        startScene(c);
        EXPECT_EQ(host.count(c.setUpCall), 1);
        for (const char* banner : {"showAddBanner", "hideAddBanner"}) {
            // The banner call that is not the scene's own must stay silent. LoadingScene's set-up
            // call is neither of the two, so for it both are checked.
            if (std::string(banner) != c.setUpCall) {
                EXPECT_EQ(host.count(banner), 0) << banner;
            }
        }
    }
}

TEST_F(HostCalls, TheSetUpCallComesRightAfterTheTouchListenerAndBeforeAnyPicture) {
    pf::EventDispatcher* dispatcher = pf::Director::getInstance()->getEventDispatcher();
    for (const SceneCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        // Nothing on screen and no picture loaded when the scene starts building.
        harness().runWithScene(pf::Scene::create());
        // Lets the empty scene take over from the previous case's scene, so that the listener
        // count taken below does not include listeners that are about to go.
        harness().frames(2);
        pf::TextureCache::getInstance().removeAllTextures();
        const size_t listenersBefore = dispatcher->getListenerCount();
        // The 99 makes the check for zero pictures fail unless the callback has really written the
        // count.
        size_t listenersAtCall = 0, picturesAtCall = 99;
        int calls = 0;
        // The callback takes its readings at the very moment of the call, in the middle of
        // createScene; afterwards the order of the steps could no longer be told. It holds
        // references to this pass's locals, hence the clear at the end of the pass.
        pf::HostBridge::getInstance().registerVoid(activity::CLASS_PATH, c.setUpCall, [&] {
            ++calls;
            listenersAtCall = dispatcher->getListenerCount();
            picturesAtCall = pf::TextureCache::getInstance().size();
        });
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        pf::Scene* scene = c.make();
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(listenersAtCall, listenersBefore + 1) << "the touch listener comes first, and only it";
        EXPECT_EQ(picturesAtCall, 0u) << "no picture before the call";
        // Shows that the scene does load pictures while it is built, so the zero at the call says
        // something about order.
        EXPECT_GT(pf::TextureCache::getInstance().size(), 0u);
        harness().runWithScene(scene);
        harness().frames(1);
        pf::HostBridge::getInstance().clear();
    }
}

TEST_F(HostCalls, OnlyTheBackKeyAsksForTheExitDialogueAndEveryKeyIsLogged) {
    host.install();
    for (const SceneCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        startScene(c);
        // Drops the set-up call and the log of the start, so the counts below come from the keys
        // alone.
        host.calls.clear();
        clearLog();
        for (int key : {5, 7, 0, 140}) harness().keyRelease(key);
        EXPECT_EQ(host.count("showExitDialogue"), 0);
        // Despite its wording the line is written for any key released: four after these keys,
        // five after the back key.
        EXPECT_EQ(logCount("You pressed back button"), 4);

        harness().keyRelease(pf::KeyCode::BACK);
        EXPECT_EQ(host.count("showExitDialogue"), 1);
        EXPECT_EQ(logCount("You pressed back button"), 5);
        EXPECT_EQ(layer<pf::Node>()->getDumpClassName(), std::string(c.name)) << "the back key changed the scene";
    }
}

// No host is installed here, so each call a scene makes finds nothing registered. That must
// neither stop the scene nor leave a trace in the log.
TEST_F(HostCalls, WithNoHostEverySceneRunsAndTheCallsAreSkippedSilently) {
    for (const SceneCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        clearLog();
        startScene(c);
        harness().keyRelease(pf::KeyCode::BACK);
        // Thirty frames are about half a second, well short of the loading scene's 12 s, so that
        // scene too must still be showing.
        harness().frames(30);
        EXPECT_EQ(layer<pf::Node>()->getDumpClassName(), std::string(c.name));
        // A skipped call writes no line of its own.
        for (const std::string& line : logLines()) {
            for (const char* call :
                 {"showAddBanner", "hideAddBanner", "requestNewInterstitial", "showAdmobInterstitial",
                  "isInterstialClosed", "showExitDialogue", "AppActivity"}) {
                EXPECT_EQ(line.find(call), std::string::npos) << line;
            }
        }
    }
    EXPECT_TRUE(pf::HostBridge::getInstance().getCalls().empty());
}

// The result alone cannot tell a host that says "not closed" from one that does not answer; the
// out parameter does. It starts as true, so the first check proves that the query writes it.
TEST_F(HostCalls, AMissingInterstitialQueryCountsAsNotClosed) {
    bool found = true;
    EXPECT_FALSE(activity::isInterstialClosed(&found));
    EXPECT_FALSE(found);

    host.install();
    host.interstitialClosed = true;
    EXPECT_TRUE(activity::isInterstialClosed(&found));
    EXPECT_TRUE(found);
    host.interstitialClosed = false;
    EXPECT_FALSE(activity::isInterstialClosed(&found));
    EXPECT_TRUE(found);
}

// The class path is part of what a call is looked up by, so the right method name under another
// path is not enough.
TEST_F(HostCalls, AHostUnderAnotherClassPathIsNotReached) {
    int reached = 0;
    pf::HostBridge::getInstance().registerVoid("org/other/app/Activity", "showExitDialogue", [&] { ++reached; });
    startScene(SCENES[1]);
    harness().keyRelease(pf::KeyCode::BACK);
    EXPECT_EQ(reached, 0);
}

} // namespace
