// Serving and payment: a match pays and brings the next customer, a wrong cone goes back, the quota wins the level.
#include <string>

#include "base/Array.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shell/LoadingScene.h"
#include "shop/Cone.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"

namespace {

using Serving = ShopTest;

TEST_F(Serving, TheScriptedPlayerWinsLevelOneThroughTouchesOnly) {
    PlayingScene* s = startLevel(1);
    ASSERT_TRUE(player->playLevel(35));
    EXPECT_EQ(s->servedCustomerCount, 5);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    EXPECT_GT(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), 5);
}

} // namespace
