// What the shop-floor tests share: a play scene started on a chosen level record, and the scripted player.
#pragma once
#include <memory>

#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "base/RefPtr.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "shop/PlayingScene.h"

class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = std::make_unique<ScriptedPlayer>(harness());
    }
    void TearDown() override {
        scene.reset();
        player.reset();
        GameTest::TearDown();
    }
    // Opens the play scene on level `level` of the level table, as a released level button would.
    PlayingScene* startLevel(int level) {
        fillLevelInfo(*SelectionScene::levelInfo, level);
        return startWithRecord();
    }
    // Opens the play scene on the level record as it stands.
    PlayingScene* startWithRecord() {
        pf::Scene* made = PlayingScene::createScene();
        harness().runWithScene(made);
        // Over a running scene this is a replace, made during the next frame.
        if (runningGameScene() != made) harness().frames(1);
        scene = layer<PlayingScene>();
        return scene.get();
    }
    // Waits until the customer in `slot` stands at the counter with the order open (at most `seconds`).
    bool waitForCustomer(int slot, float seconds = 5) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (player->isWaiting(slot)) return true;
            harness().frames(1);
        }
        return player->isWaiting(slot);
    }

    // Kept alive so its members can be read after the scene has been replaced.
    pf::RefPtr<PlayingScene> scene;
    std::unique_ptr<ScriptedPlayer> player;
};
