// Serving and payment: the cone against the order, the served customer paid and replaced, a wrong cone sent back.
#include "shop/Serving.h"

#include <cstdio>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "base/Rand48.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "shop/Cone.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/ConeTable.h"
#include "shop/CustomerSlots.h"
#include "shop/LevelClock.h"
#include "shop/MistakeCue.h"
#include "shop/Scoop.h"
#include "shop/ShopFloor.h"
#include "shop/TopBar.h"

using namespace floor_layout;

namespace {

// Which of the six comparable item sets a cone carries: 1 scoop; 2 + sauce; 3 + fruit; 4, 5, 6 + jelly,
// sprinkles or wafer. 0 for anything else (no scoop, fruit without sauce, two of the third kind...).
int itemSet(const Cone* c) {
    if (!c->hasScoop) return 0;
    const int thirds = int(c->hasJelly) + int(c->hasSprinkles) + int(c->hasWafer);
    if (!c->hasBottle) return !c->hasFruit && thirds == 0 ? 1 : 0;
    if (!c->hasFruit) return thirds == 0 ? 2 : 0;
    if (thirds == 0) return 3;
    if (thirds > 1) return 0;
    return c->hasJelly ? 4 : c->hasSprinkles ? 5 : 6;
}

const std::string& toppingName(const Cone* cone, int tag) {
    static const std::string none;
    auto* item = static_cast<Ingredient*>(cone->getChildByTag(tag));
    return item ? item->ingredientName : none;
}

const std::string& scoopNameOf(const Cone* cone) {
    static const std::string none;
    auto* scoop = static_cast<Scoop*>(cone->getChildByTag(SCOOP_TAG));
    return scoop ? scoop->scoopName : none;
}

// One coin flying from the customer to the coin counter, turning as it goes, then fading away.
void flyCoin(pf::Node* floor, const char* atlas, const char* firstFrame, const char* pattern, const pf::Vec2& from,
             const pf::Vec2& to, float flight) {
    pf::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    pf::Sprite* coin = pf::Sprite::createWithSpriteFrameName(firstFrame);
    coin->setPosition(from);
    coin->setVisible(true);
    coin->setScale(0.6f);
    floor->addChild(coin, 10);
    coin->runAction(pf::RepeatForever::create(shop_floor::frameAnimation(pattern, 2, 0.2f)));
    coin->runAction(
        pf::Sequence::create(pf::MoveTo::create(flight, to), pf::FadeOut::create(0.1f), pf::RemoveSelf::create()));
    coin->runAction(pf::ScaleTo::create(0.8f, 0.3f));
}

} // namespace

Serving::Decision Serving::checkServing(pf::Sprite* customer, Cone* cone) {
    pf::Node* bubble = customer->getChildByName("grid");
    auto* order = static_cast<Cone*>(bubble->getChildByTag(ORDER_CONE_TAG));
    bool match = cone->shapeName == order->shapeName;
    if (match) {
        const int set = itemSet(cone);
        // A cone whose items do not line up with the order's is neither served nor turned away.
        if (set == 0 || set != itemSet(order)) return Decision::Undecided;
        match = scoopNameOf(cone) == scoopNameOf(order);
        if (match && set >= 2) match = toppingName(cone, SAUCE_TAG) == toppingName(order, SAUCE_TAG);
        if (match && set >= 3) match = toppingName(cone, FRUIT_TAG) == toppingName(order, FRUIT_TAG);
        if (match && set >= 4) {
            const int thirdTag = set == 4 ? JELLY_TAG : set == 5 ? SPRINKLES_TAG : WAFER_TAG;
            match = toppingName(cone, thirdTag) == toppingName(order, thirdTag);
        }
    }
    if (match) {
        CheckPlayerStatus(customer, cone);
        return Decision::Served;
    }
    bubble->setScale(1.0f);
    mistake_cue::coneRejected(bubble);
    servedFailed(cone);
    return Decision::Rejected;
}

void Serving::CheckPlayerStatus(pf::Sprite* customer, Cone* cone) {
    customer->getChildByName("grid")->setScale(1.0f);

    // The served cone leaves the table for good.
    cones_.takeAway(cone);

    char voice[32];
    std::snprintf(voice, sizeof voice, "sound/child/%d.mp3", 1 + int(pf::rand48::next() % 7));
    playEffect(voice);

    topBar_.countServed();
    const int served = topBar_.servedCustomerCount();
    const int quota = SelectionScene::levelInfo->getNumOfCustomer();
    if (served == quota)
        floor_.runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::CallFunc::create([this] {
                                                  if (quotaServed_) quotaServed_();
                                              })));
    if (served <= quota) topBar_.showServedAndPay(SelectionScene::levelInfo->getLevelTime(), clock_.timeLeft());

    // Two coins fly from the customer to the coin counter.
    const int slot = customers_.slotOf(customer);
    const pf::Vec2 coinTarget = floor_.convertToNodeSpace(
        topBar_.topBar()->convertToWorldSpace(topBar_.coinLabel()->getPosition() - pf::Vec2(40, 0)));
    const pf::Vec2 from = customer->getPosition();
    flyCoin(&floor_, "PlayingScene/coins/animation 1.plist", "firstCoin1.png", "firstCoin%d.png", from, coinTarget,
            0.8f);
    flyCoin(&floor_, "PlayingScene/coins/animation 2.plist", "secondCoin1.png", "secondCoin%d.png", from, coinTarget,
            1.0f);
    customer->setVisible(false);

    // While the quota needs more customers than the three at the counter, one walks into this slot.
    if (quota >= served + 3) customers_.sendToSlot(slot == 0 ? 3 : slot);
}

void Serving::servedFailed(Cone* cone) { cones_.sendHome(cone); }
