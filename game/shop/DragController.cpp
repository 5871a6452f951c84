// Building by hand: dragging scoops, toppings and cones with target markers, and the dustbin for spoilt cones.
#include "shop/DragController.h"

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
#include "shop/GenerousDrops.h"
#include "shop/Ingredient.h"
#include "shop/ConeTable.h"
#include "shop/CustomerSlots.h"
#include "shop/ScoopTubs.h"
#include "shop/Serving.h"
#include "shop/Scoop.h"
#include "shop/ShopFloor.h"
#include "shop/ToppingTable.h"

using namespace floor_layout;
using namespace shop_floor;

namespace {

// A cone or order bubble lit as the target of the drag in progress is drawn at this scale.
constexpr float TARGET_SCALE = 1.2f;
constexpr float REST_SCALE = 1.0f;
constexpr float LIFTED_GLOBAL_Z = 11;
constexpr int DRAGGED_CONE_Z = 10;
constexpr float BOTTLE_TILT = -15;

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

// Whether a held piece at `worldPoint` is over the target area `area` (a cone, its scoop or a bubble):
// inside its bounding box. Every drop target of the floor is tested here.
bool over(const pf::Node* area, const pf::Vec2& worldPoint) {
    return area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(worldPoint));
}

// The spot (1..6) of the topping table a topping belongs to: the digit its name ends in.
int homeSpot(const Ingredient* topping) {
    const std::string& name = topping->ingredientName;
    return name.empty() ? 1 : name.back() - '0';
}

} // namespace

void DragController::buildDustbin() {
    dustBin_ = pf::Sprite::create("PlayingScene/dustBin/dustBin.png");
    dustBin_->setPosition(50.246231f, 6.9933929f);
    floor_.addChild(dustBin_, 8);
    pf::SpriteFrameCache::getInstance().addSpriteFramesWithFile("PlayingScene/dustBin/cap.plist");
    pf::Sprite* lid = pf::Sprite::createWithSpriteFrameName("cap1.png");
    lid->setPosition(50.49655f, 93.86209f);
    lid->setName("dustBinCap");
    dustBin_->addChild(lid);
}

void DragController::touchBegan(const pf::Vec2& p) {
    if (BtnScoop* tub = tubs_.tubUnder(p, true)) {
        playEffect("sound/item catch.mp3");
        Scoop* scoop = Scoop::ofTub(tub);
        scoop->setPosition(p.x, p.y + scoop->getContentSize().height / 2);
        scoop->setGlobalZOrder(LIFTED_GLOBAL_Z);
        floor_.addChild(scoop, SCOOP_SPOT.z);
        drag_.scoop = scoop;
    }

    // Only the family shown on the topping table is visible, so only it can be picked up.
    for (int f = BOTTLES; f <= WAFER; ++f) {
        if (Ingredient* topping = toppings_.toppingUnder(f, p, true)) {
            playEffect("sound/item catch.mp3");
            topping->setGlobalZOrder(LIFTED_GLOBAL_Z);
            if (f == BOTTLES) topping->setRotation(BOTTLE_TILT);
            topping->setPosition(p.x, p.y + topping->getContentSize().height / 2);
            drag_.toppings[size_t(f)] = topping;
            drag_.toppingSpot[size_t(f)] = homeSpot(topping);
        }
    }

    if (Cone* cone = cones_.coneUnder(p)) {
        playEffect("sound/item catch.mp3");
        cone->setPosition(p.x, p.y + cone->getContentSize().height / 2 - CONE_GRIP);
        cone->setLocalZOrder(DRAGGED_CONE_Z);
        drag_.cone = cone;
    }
}

void DragController::touchMoved(const pf::Vec2& p) {
    if (drag_.cone) {
        drag_.cone->setPosition(p.x, p.y + drag_.cone->getContentSize().height / 2 - CONE_GRIP);
        const pf::Vec2 coneInWorld = floor_.convertToWorldSpace(drag_.cone->getPosition());
        for (int slot = 1; slot <= 3; ++slot) {
            pf::Sprite* customer = customers_.customer(slot);
            if (!CustomerSlots::isUnserved(customer)) continue;
            pf::Node* bubble = customer->getChildByName("grid");
            // Generous drops: the customer takes the cone as well as the bubble does.
            const bool generous = generous_drops::on() && generous_drops::overCustomer(customer, coneInWorld);
            markTarget(customer, bubble, over(bubble, coneInWorld) || generous, drag_.litCustomer);
        }
        // The dustbin lid swallows the cone at once.
        pf::Node* lid = dustBin_->getChildByName("dustBinCap");
        if (lid->getBoundingBox().containsPoint(dustBin_->convertToNodeSpace(coneInWorld))) {
            playEffect("sound/metal_bin_lid_close.mp3");
            lid->runAction(frameAnimation("cap%d.png", 4, 0.1f));
            Cone* spoilt = drag_.cone;
            drag_.cone = nullptr;
            cones_.takeAway(spoilt);
        }
    }

    if (drag_.scoop) {
        drag_.scoop->setPosition(p.x, p.y + drag_.scoop->getContentSize().height / 2);
        const pf::Vec2 scoopInWorld = floor_.convertToWorldSpace(drag_.scoop->getPosition());
        // Generous drops: the cone under the scoop's point, or else the first whose upper half it overlaps.
        Cone* generous = nullptr;
        if (generous_drops::on())
            generous = generous_drops::chooseCone(
                cones_.coneArr(), drag_.scoop,
                [&scoopInWorld](const Cone* cone) { return !cone->hasScoop && over(cone, scoopInWorld); },
                [](const Cone* cone) { return !cone->hasScoop; });
        for (pf::Ref* item : *cones_.coneArr()) {
            auto* cone = static_cast<Cone*>(item);
            const bool lands = generous_drops::on() ? cone == generous : over(cone, scoopInWorld) && !cone->hasScoop;
            markTarget(cone, cone, lands, drag_.litCone);
        }
    }

    for (int f = BOTTLES; f <= WAFER; ++f) {
        Ingredient* topping = drag_.toppings[size_t(f)];
        if (!topping) continue;
        topping->setPosition(p.x, p.y + topping->getContentSize().height / 2);
        const pf::Vec2 toppingInWorld = floor_.convertToWorldSpace(topping->getPosition());
        auto onScoop = [&toppingInWorld](const Cone* cone) {
            const pf::Node* scoop = cone->getChildByTag(SCOOP_TAG);
            return scoop && over(scoop, toppingInWorld);
        };
        Cone* generous = nullptr;
        if (generous_drops::on())
            generous = generous_drops::chooseCone(
                cones_.coneArr(), topping,
                [&](const Cone* cone) { return ConeTable::canTake(cone, f) && onScoop(cone); },
                [f](const Cone* cone) { return ConeTable::canTake(cone, f); });
        for (pf::Ref* item : *cones_.coneArr()) {
            auto* cone = static_cast<Cone*>(item);
            if (!ConeTable::canTake(cone, f)) continue;
            markTarget(cone, cone, generous_drops::on() ? cone == generous : onScoop(cone), drag_.litCone);
        }
    }
}

void DragController::touchEnded() {
    if (drag_.cone) {
        // The lit bubble decides: slot 1, else slot 2; then slot 3 while the cone is still in hand.
        auto lit = [this](pf::Sprite* customer) {
            return CustomerSlots::isUnserved(customer) && customer == drag_.litCustomer;
        };
        // A judged cone leaves the hand, and the bubble it was judged by is back at rest.
        auto judge = [this](pf::Sprite* customer) {
            if (serving_.checkServing(customer, drag_.cone) == Serving::Decision::Undecided) return;
            drag_.cone = nullptr;
            drag_.litCustomer = nullptr;
        };
        if (lit(customers_.customer(1)))
            judge(customers_.customer(1));
        else if (lit(customers_.customer(2)))
            judge(customers_.customer(2));
        if (drag_.cone && lit(customers_.customer(3))) judge(customers_.customer(3));
    }
    if (drag_.cone) {
        for (int slot = 1; slot <= 3; ++slot)
            if (pf::Sprite* customer = customers_.customer(slot))
                customer->getChildByName("grid")->setScale(REST_SCALE);
        drag_.litCustomer = nullptr;
        cones_.sendHome(drag_.cone);
        drag_.cone = nullptr;
    }

    if (drag_.scoop) {
        Cone* target = drag_.litCone;
        Scoop* scoop = drag_.scoop;
        drag_.scoop = nullptr;
        if (target) {
            cones_.putScoop(target, scoop);
            target->setScale(REST_SCALE);
            drag_.litCone = nullptr;
        } else {
            // A scoop dropped anywhere else is lost.
            scoop->removeFromParent();
        }
    }

    for (int f = BOTTLES; f <= WAFER; ++f) dropToppingOnTarget(f);
}

void DragController::dropToppingOnTarget(int family) {
    Ingredient* dragged = drag_.toppings[size_t(family)];
    if (!dragged) return;
    if (Cone* target = drag_.litCone) {
        cones_.putTopping(target, family, dragged);
        target->setScale(REST_SCALE);
        drag_.litCone = nullptr;
    }
    // Toppings on the table are never used up: the picked one goes straight back to its spot.
    sendToppingHome(family);
}

void DragController::sendToppingHome(int family) {
    Ingredient*& topping = drag_.toppings[size_t(family)];
    const int spot = drag_.toppingSpot[size_t(family)];
    if (spot >= 1 && spot <= 6) topping->setPosition(TOPPING_SPOTS[size_t(spot - 1)]);
    topping->setGlobalZOrder(0);
    if (family == BOTTLES) topping->setRotation(0);
    topping = nullptr;
}

void DragController::touchCancelled() {
    // A touch taken away is a drop over nothing: the scoop is lost, toppings and the cone go
    // home, and every lit target goes back to rest. Nothing is left floating for the next touch.
    if (drag_.scoop) {
        drag_.scoop->removeFromParent();
        drag_.scoop = nullptr;
    }
    for (int f = BOTTLES; f <= WAFER; ++f)
        if (drag_.toppings[size_t(f)]) sendToppingHome(f);
    if (drag_.cone) {
        cones_.sendHome(drag_.cone);
        drag_.cone = nullptr;
    }
    if (Cone* lit = drag_.litCone) lit->setScale(REST_SCALE);
    for (int slot = 1; slot <= 3; ++slot) {
        pf::Sprite* customer = customers_.customer(slot);
        if (customer && customer == drag_.litCustomer) customer->getChildByName("grid")->setScale(REST_SCALE);
    }
    drag_.litCone = nullptr;
    drag_.litCustomer = nullptr;
}

void DragController::forgetCustomer(const pf::Sprite* customer) {
    if (drag_.litCustomer == customer) drag_.litCustomer = nullptr;
}
