// Building by hand: dragging scoops, toppings and cones with target markers, and the dustbin for spoilt cones.
#include <array>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/EventListener.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/PlayingScene.h"
#include "shop/Scoop.h"
#include "shop/ShopFloor.h"

using namespace floor_layout;
using namespace shop_floor;

namespace {

// A cone or order bubble lit as the target of the drag in progress is drawn at this scale.
constexpr float TARGET_SCALE = 1.2f;
constexpr float REST_SCALE = 1.0f;
constexpr float LIFTED_GLOBAL_Z = 11;
constexpr int DRAGGED_CONE_Z = 10;
constexpr int RESTING_CONE_Z = 2;
constexpr float BOTTLE_TILT = -15;
// A dragged cone rides this far below the finger's top, so the finger holds it by the cone.
constexpr float CONE_GRIP = 25;

// Lights a target, drawn by `marker`, with a beep when it lights up, or puts it back to rest; `lit` is the
// drag's record of the lit target of its kind. A target still popping up is not lit (the pop-up folds it
// first): it is brought to its full size at once, or the pop-up would undo the marker.
template<class Target>
void markTarget(Target* target, pf::Node* marker, bool under, Target*& lit) {
    if (under) {
        if (marker->getActionByTag(POP_UP_ACTION_TAG)) {
            marker->stopActionByTag(POP_UP_ACTION_TAG);
            marker->setScale(REST_SCALE);
            if (lit == target) lit = nullptr;
        }
        if (lit != target) playEffect("sound/multimedia_beep.mp3");
        marker->setScale(TARGET_SCALE);
        lit = target;
    } else {
        marker->setScale(REST_SCALE);
        if (lit == target) lit = nullptr;
    }
}

// The spot (1..6) of the topping table a topping belongs to: the digit its name ends in.
int homeSpot(const Ingredient* topping) {
    const std::string& name = topping->ingredientName;
    return name.empty() ? 1 : name.back() - '0';
}

// The first element of `list` under p that is visible and whose lock state is `unlocked`.
template<class Piece>
Piece* pieceUnder(pf::Array* list, const pf::Vec2& p, bool unlocked) {
    for (pf::Ref* item : *list) {
        auto* piece = static_cast<Piece*>(item);
        if (piece->getBoundingBox().containsPoint(p) && piece->isUnlocked == unlocked && piece->isVisible())
            return piece;
    }
    return nullptr;
}

// Whether a cone can take one more topping of the family: a scoop first, then one of each kind,
// and only one of jelly, sprinkles and wafer.
bool canTake(const Cone* cone, int family) {
    if (!cone->hasScoop) return false;
    switch (family) {
    case BOTTLES: return !cone->hasBottle;
    case FRUIT: return !cone->hasFruit;
    default: return !cone->hasJelly && !cone->hasSprinkles && !cone->hasWafer;
    }
}

void setToppingFlag(Cone* cone, int family) {
    switch (family) {
    case BOTTLES: cone->hasBottle = true; break;
    case FRUIT: cone->hasFruit = true; break;
    case JELLY: cone->hasJelly = true; break;
    case SPRINKLES: cone->hasSprinkles = true; break;
    default: cone->hasWafer = true; break;
    }
}

} // namespace

void PlayingScene::addDustbin() {
    dustBin = pf::Sprite::create("PlayingScene/dustBin/dustBin.png");
    dustBin->setPosition(50.246231f, 6.9933929f);
    addChild(dustBin, 8);
    pf::SpriteFrameCache::getInstance().addSpriteFramesWithFile("PlayingScene/dustBin/cap.plist");
    pf::Sprite* lid = pf::Sprite::createWithSpriteFrameName("cap1.png");
    lid->setPosition(50.49655f, 93.86209f);
    lid->setName("dustBinCap");
    dustBin->addChild(lid);
}

Ingredient*& PlayingScene::familyDragged(int family) { return dragInProgress.toppings[size_t(family)]; }

bool PlayingScene::isUnserved(pf::Sprite* customer) const { return customer && customer->isVisible(); }

bool PlayingScene::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!timeWindowTouchBegan(p)) return true;

    // A locked tub or topping opens the store.
    if (pieceUnder<BtnScoop>(btnScoopArr, p, false)) openStoreWindow();
    for (int f = BOTTLES; f <= WAFER; ++f)
        if (pieceUnder<Ingredient>(familyArr(f), p, false)) openStoreWindow();

    if (BtnScoop* tub = pieceUnder<BtnScoop>(btnScoopArr, p, true)) {
        playEffect("sound/item catch.mp3");
        Scoop* scoop = Scoop::createWithSpriteFrameName(conePicture(tub->getTexture()->getPath()));
        scoop->setPosition(p.x, p.y + scoop->getContentSize().height / 2);
        scoop->setGlobalZOrder(LIFTED_GLOBAL_Z);
        scoop->setTag(SCOOP_TAG);
        scoop->scoopName = tub->scoopName;
        addChild(scoop, SCOOP_SPOT.z);
        draggedScoop = scoop;
    }

    // Only the family shown on the topping table is visible, so only it can be picked up.
    for (int f = BOTTLES; f <= WAFER; ++f) {
        if (Ingredient* topping = pieceUnder<Ingredient>(familyArr(f), p, true)) {
            playEffect("sound/item catch.mp3");
            topping->setGlobalZOrder(LIFTED_GLOBAL_Z);
            if (f == BOTTLES) topping->setRotation(BOTTLE_TILT);
            topping->setPosition(p.x, p.y + topping->getContentSize().height / 2);
            familyDragged(f) = topping;
            dragInProgress.toppingSpot[size_t(f)] = homeSpot(topping);
        }
    }

    for (pf::Ref* item : *coneArr) {
        auto* cone = static_cast<Cone*>(item);
        if (cone->getBoundingBox().containsPoint(p) && cone->isVisible()) {
            playEffect("sound/item catch.mp3");
            cone->setPosition(p.x, p.y + cone->getContentSize().height / 2 - CONE_GRIP);
            cone->setLocalZOrder(DRAGGED_CONE_Z);
            draggedCone = cone;
            break;
        }
    }
    return true;
}

void PlayingScene::onTouchMoved(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 p = convertToNodeSpace(touch->getLocation());

    if (draggedCone) {
        draggedCone->setPosition(p.x, p.y + draggedCone->getContentSize().height / 2 - CONE_GRIP);
        const pf::Vec2 coneInWorld = convertToWorldSpace(draggedCone->getPosition());
        for (pf::Sprite* customer : {customer1, customer2, customer3}) {
            if (!isUnserved(customer)) continue;
            pf::Node* bubble = customer->getChildByName("grid");
            markTarget(customer, bubble,
                       bubble->getBoundingBox().containsPoint(customer->convertToNodeSpace(coneInWorld)),
                       dragInProgress.litCustomer);
        }
        // The dustbin lid swallows the cone at once.
        pf::Node* lid = dustBin->getChildByName("dustBinCap");
        if (lid->getBoundingBox().containsPoint(dustBin->convertToNodeSpace(coneInWorld))) {
            playEffect("sound/metal_bin_lid_close.mp3");
            lid->runAction(animation("cap%d.png", 4, 0.1f));
            Cone* spoilt = draggedCone;
            draggedCone = nullptr;
            freeConePlace(spoilt);
            coneArr->removeObject(spoilt);
            spoilt->removeFromParent();
        }
    }

    if (draggedScoop) {
        draggedScoop->setPosition(p.x, p.y + draggedScoop->getContentSize().height / 2);
        for (pf::Ref* item : *coneArr) {
            auto* cone = static_cast<Cone*>(item);
            markTarget(cone, cone, cone->getBoundingBox().containsPoint(draggedScoop->getPosition()) && !cone->hasScoop,
                       dragInProgress.litCone);
        }
    }

    for (int f = BOTTLES; f <= WAFER; ++f) {
        Ingredient* topping = familyDragged(f);
        if (!topping) continue;
        topping->setPosition(p.x, p.y + topping->getContentSize().height / 2);
        const pf::Vec2 toppingInWorld = convertToWorldSpace(topping->getPosition());
        for (pf::Ref* item : *coneArr) {
            auto* cone = static_cast<Cone*>(item);
            if (!canTake(cone, f)) continue;
            pf::Node* scoop = cone->getChildByTag(SCOOP_TAG);
            markTarget(cone, cone,
                       scoop && scoop->getBoundingBox().containsPoint(cone->convertToNodeSpace(toppingInWorld)),
                       dragInProgress.litCone);
        }
    }
}

void PlayingScene::onTouchEnded(pf::Touch*, pf::Event*) {
    if (draggedCone) {
        // The lit bubble decides: slot 1, else slot 2; then slot 3 while the cone is still in hand.
        auto lit = [this](pf::Sprite* customer) {
            return isUnserved(customer) && customer == dragInProgress.litCustomer;
        };
        // A judged cone leaves the hand, and the bubble it was judged by is back at rest.
        auto judge = [this](pf::Sprite* customer) {
            if (checkServing(customer, draggedCone) == ServeDecision::Undecided) return;
            draggedCone = nullptr;
            dragInProgress.litCustomer = nullptr;
        };
        if (lit(customer1))
            judge(customer1);
        else if (lit(customer2))
            judge(customer2);
        if (draggedCone && lit(customer3)) judge(customer3);
    }
    if (draggedCone) {
        for (pf::Sprite* customer : {customer1, customer2, customer3})
            if (customer) customer->getChildByName("grid")->setScale(REST_SCALE);
        dragInProgress.litCustomer = nullptr;
        sendConeHome(draggedCone);
        draggedCone = nullptr;
    }

    if (draggedScoop) {
        Cone* target = dragInProgress.litCone;
        Scoop* scoop = draggedScoop;
        draggedScoop = nullptr;
        if (target) {
            // The scoop settles on the cone with a little pop.
            scoop->setGlobalZOrder(0);
            scoop->retain();
            scoop->removeFromParent();
            target->addChild(scoop, SCOOP_SPOT.z);
            scoop->release();
            target->hasScoop = true;
            target->setScale(REST_SCALE);
            dragInProgress.litCone = nullptr;
            scoop->setPosition(SCOOP_SPOT.position);
            scoop->setScale(0.6f);
            scoop->runAction(pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1)));
        } else {
            // A scoop dropped anywhere else is lost.
            scoop->removeFromParent();
        }
    }

    for (int f = BOTTLES; f <= WAFER; ++f) dropToppingOnTarget(f);
}

void PlayingScene::dropToppingOnTarget(int family) {
    Ingredient* dragged = familyDragged(family);
    if (!dragged) return;
    if (Cone* target = dragInProgress.litCone) {
        Ingredient* onCone = Ingredient::createWithSpriteFrameName(conePicture(dragged->getTexture()->getPath()));
        onCone->ingredientName = dragged->ingredientName;
        const ItemSpot& spot = TOPPING_ON_CONE[size_t(family)];
        onCone->setTag(spot.tag);
        if (family == BOTTLES) {
            // The sauce is poured downwards over the scoop.
            onCone->setAnchorPoint(POURED_SAUCE_ANCHOR);
            onCone->setPosition(POURED_SAUCE_POSITION);
            onCone->setScale(1, 0);
            onCone->runAction(pf::ScaleTo::create(0.5f, 1, 1));
        } else {
            onCone->setPosition(spot.position);
            onCone->setScale(0.6f);
            onCone->runAction(pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1)));
        }
        target->addChild(onCone, spot.z);
        setToppingFlag(target, family);
        target->setScale(REST_SCALE);
        dragInProgress.litCone = nullptr;
        if (family == BOTTLES) playEffect("sound/drop.mp3");
    }
    // Toppings on the table are never used up: the picked one goes straight back to its spot.
    sendToppingHome(family);
}

void PlayingScene::sendToppingHome(int family) {
    Ingredient*& topping = familyDragged(family);
    const int spot = dragInProgress.toppingSpot[size_t(family)];
    if (spot >= 1 && spot <= 6) topping->setPosition(TOPPING_SPOTS[size_t(spot - 1)]);
    topping->setGlobalZOrder(0);
    if (family == BOTTLES) topping->setRotation(0);
    topping = nullptr;
}

void PlayingScene::sendConeHome(Cone* cone) {
    const int place = placeNumber(cone->placeName);
    if (place > 0)
        cone->runAction(
            pf::EaseExponentialOut::create(pf::MoveTo::create(0.5f, PLACES[size_t(place - 1)].conePosition)));
    cone->setLocalZOrder(RESTING_CONE_Z);
}

void PlayingScene::freeConePlace(Cone* cone) {
    switch (placeNumber(cone->placeName)) {
    case 1: conePlace.isPlace1Free = true; break;
    case 2: conePlace.isPlace2Free = true; break;
    case 3: conePlace.isPlace3Free = true; break;
    case 4: conePlace.isPlace4Free = true; break;
    default: break;
    }
}

void PlayingScene::onTouchCancelled(pf::Touch*, pf::Event*) {
    // A touch taken away is a drop over nothing: the scoop is lost, toppings and the cone go
    // home, and every lit target goes back to rest. Nothing is left floating for the next touch.
    if (draggedScoop) {
        draggedScoop->removeFromParent();
        draggedScoop = nullptr;
    }
    for (int f = BOTTLES; f <= WAFER; ++f)
        if (familyDragged(f)) sendToppingHome(f);
    if (draggedCone) {
        sendConeHome(draggedCone);
        draggedCone = nullptr;
    }
    if (Cone* lit = dragInProgress.litCone) lit->setScale(REST_SCALE);
    for (pf::Sprite* customer : {customer1, customer2, customer3})
        if (customer && customer == dragInProgress.litCustomer) customer->getChildByName("grid")->setScale(REST_SCALE);
    dragInProgress.litCone = nullptr;
    dragInProgress.litCustomer = nullptr;
}
