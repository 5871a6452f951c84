// Purchases on a full disk: an item or extra time whose payment cannot be saved is not granted, in
// the store window and in the extra-time window, while playing and after a restart.
#include "FailingDisk.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/CustomButton.h"
#include "shop/SaveFailedNotice.h"
#include "test_shop_support.h"
#include "ui/Button.h"

namespace {

class FullDiskPurchase : public ShopTest {
protected:
    void SetUp() override {
        testing_disk::install();
        ShopTest::SetUp();
        // The store opened again through the failing disk.
        store().close();
        ASSERT_TRUE(store().open(storePath()));
    }
    int coins() { return store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }
    void tapCentre(const pf::Node* node) {
        const pf::Vec2 at = ScriptedPlayer::screenCentre(node);
        harness().tap(at.x, at.y);
    }
    BtnScoop* tub(int n) const { return scene->tubs().btnScoopArr()->at<BtnScoop>(size_t(n - 1)); }
    // The notice of a failed save on `window`, shown now.
    static bool noticeShown(pf::Node* window) {
        pf::Node* notice = window->getChildByName(SAVE_FAILED_NAME);
        if (!notice || !notice->isVisible() || notice->getOpacity() != 255 || notice->getChildren().empty())
            return false;
        auto* line = dynamic_cast<pf::Label*>(notice->getChildren().front());
        return line && line->getString() == SAVE_FAILED_TEXT;
    }
    void openStoreFromTub9() {
        tapCentre(tub(9));
        harness().wait(0.4f);
        ASSERT_TRUE(scene->store().isOpen());
    }
    std::vector<std::string> takePurchaseEffects() {
        std::vector<std::string> kept;
        for (auto& e : takeEffects())
            if (e == "sound/sound/category_change1.mp3") kept.push_back(e);
        return kept;
    }
};

TEST_F(FullDiskPurchase, AnItemThatCannotBeSavedStaysLockedAndTheCoinsStay) {
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 150);
    startLevel(1);
    openStoreFromTub9();
    CustomButton* item = scene->store().item(1); // 100 coins, sells tub 9
    takePurchaseEffects();
    {
        testing_disk::FullDisk full;
        tapCentre(item);
        harness().frames(2);
    }
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(scene->coinLabel()->getString(), "150");
    EXPECT_FALSE(item->getIsPurchased());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->getChildByName("lbl")->isVisible()) << "the price still shows";
    EXPECT_FALSE(tub(9)->isUnlocked);
    EXPECT_TRUE(tub(9)->getChildByName("lock")->isVisible());
    EXPECT_FALSE(store().getBoolForKey("btnStore1", false));
    EXPECT_TRUE(takePurchaseEffects().empty()) << "no purchase sound for what was not bought";
    EXPECT_TRUE(noticeShown(scene->storeWindow()));
    // The notice goes after a few seconds; the window stays open for another try.
    harness().wait(4);
    EXPECT_EQ(scene->storeWindow()->getChildByName(SAVE_FAILED_NAME)->getOpacity(), 0);
    EXPECT_TRUE(scene->store().isOpen());

    // After a restart the item is still for sale at its price, and the coins are all there.
    scene.reset();
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    startLevel(1);
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(scene->coinLabel()->getString(), "150");
    EXPECT_FALSE(scene->store().item(1)->getIsPurchased());
    EXPECT_FALSE(tub(9)->isUnlocked);

    // With room on the disk again the same tap buys it.
    openStoreFromTub9();
    tapCentre(scene->store().item(1));
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(scene->store().item(1)->getIsPurchased());
    EXPECT_TRUE(tub(9)->isUnlocked);
    EXPECT_EQ(takePurchaseEffects().size(), 1u);
}

TEST_F(FullDiskPurchase, ExtraTimeThatCannotBeSavedIsNotGiven) {
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 100);
    PlayingScene* s = startLevel(45);
    const float step = (1 / s->levelTime()) * s->tickInterval();
    for (int frame = 0; frame < 3000 && s->timeBarScale() < step * 250.5f; ++frame) harness().frames(1);
    tapCentre(s->btnTime());
    harness().wait(0.4f);
    const float leftBefore = s->timeLeft(), barBefore = s->timeBarScale();
    takePurchaseEffects();
    {
        testing_disk::FullDisk full;
        tapCentre(s->timeOption1()); // 30 coins for 20 seconds
        harness().frames(2);
    }
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(s->coinLabel()->getString(), "100");
    EXPECT_EQ(s->timeLeft(), leftBefore) << "no time given";
    EXPECT_EQ(s->timeBarScale(), barBefore);
    EXPECT_EQ(s->purchaseParticle(), nullptr);
    EXPECT_TRUE(takePurchaseEffects().empty());
    EXPECT_TRUE(noticeShown(s->timeWindow()));

    // With room again the offer sells as ever.
    tapCentre(s->timeOption1());
    EXPECT_EQ(coins(), 70);
    EXPECT_NEAR(s->timeLeft() - leftBefore, 20.0f, 1e-3);

    // And after a restart the coins are what the saved purchases left.
    scene.reset();
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(coins(), 70);
}

} // namespace
