// The cone table: cone buttons, the four places with their locks, a new cone popping up, a cone sent home or taken away.
#include "shop/ConeTable.h"

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "shop/Cone.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "shop/ShopFloor.h"
#include "ui/Button.h"

using namespace floor_layout;
using namespace shop_floor;

namespace {

// A cone gets this z in placeCone and again in sendHome, which undoes the higher z a drag gives it
// while it is held.
constexpr int RESTING_CONE_Z = 2;

// The level's flag for cone place 2..4: 1 when the level offers it.
float placeOffered(int place) {
    LevelInfo* info = SelectionScene::levelInfo;
    switch (place) {
    case 2: return info->getIsConePlace2Unlock();
    case 3: return info->getIsConePlace3Unlock();
    case 4: return info->getIsConePlace4Unlock();
    // Place 1 has no flag of its own, so it counts as offered on every level.
    default: return 1;
    }
}

// Jelly, sprinkles and wafer keep separate flags although a cone takes only one of them; canTake
// enforces that, and this function sets whatever it is told.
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

// The position in SHAPES is the shape number less one, and buttons_ keeps the same order.
// btnConeCallBack and coneButton both count on that.
void ConeTable::buildButtons(pf::Sprite* table2) {
    for (size_t k = 0; k < SHAPES.size(); ++k) {
        const ConeShape& shape = SHAPES[k];
        pf::ui::Button* button = pf::ui::Button::create(shape.normal);
        button->loadTexturePressed(shape.pressed);
        button->loadTextureDisabled(shape.locked);
        button->setPosition(shape.buttonPosition);
        // The listener holds a bare pointer to this table, so the table has to outlive its
        // buttons.
        button->addTouchEventListener(
            [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnConeCallBack(sender, type); });
        table2->addChild(button);
        buttons_[k] = button;
    }
    // Shape 1 has no flag and stays enabled on every level.
    if (SelectionScene::levelInfo->getIsSecondConeUnlock() == 0) buttons_[1]->setEnabled(false);
    if (SelectionScene::levelInfo->getIsThirdConeUnlock() == 0) buttons_[2]->setEnabled(false);
}

void ConeTable::buildPlaces() {
    for (int place = 2; place <= 4; ++place) {
        pf::Sprite* lock = pf::Sprite::create("PlayingScene/scene1/table/lock.png");
        lock->setPosition(PLACES[size_t(place - 1)].lockPosition);
        lock->setVisible(false);
        floor_.addChild(lock, 2);
        if (placeOffered(place) == 0) lock->setVisible(true);
    }
    // The occupancy fields start out false, meaning taken, so until this loop has run placeCone
    // finds no place. Withheld places are marked free as well, which is why placeCone also asks
    // placeOffered.
    for (int place = 1; place <= 4; ++place) setPlaceFree(place, true);
}

// Has to run before the first cone is placed or looked up, because placeCone, coneUnder and
// takeAway use the list without a null check.
void ConeTable::buildConeList() { coneArr_ = pf::Array::create(); }

// A number outside 1 to 4 changes nothing, so takeAway may pass on the result for a cone whose
// place name is not recognised.
void ConeTable::setPlaceFree(int place, bool free) {
    switch (place) {
    case 1: conePlace_.isPlace1Free = free; break;
    case 2: conePlace_.isPlace2Free = free; break;
    case 3: conePlace_.isPlace3Free = free; break;
    case 4: conePlace_.isPlace4Free = free; break;
    default: break;
    }
}

// The press only makes the click; the cone comes on release. A touch that ends in any other way
// places nothing.
void ConeTable::btnConeCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
    if (type == pf::ui::Widget::TouchEventType::BEGAN) {
        playEffect("sound/btnTouch.mp3");
        return;
    }
    if (type != pf::ui::Widget::TouchEventType::ENDED) return;
    for (int shape = 1; shape <= 3; ++shape)
        if (sender == buttons_[size_t(shape - 1)]) {
            placeCone(shape);
            return;
        }
}

Cone* ConeTable::placeCone(int shape) {
    // The first free place by number; places 2 to 4 only where the level offers them.
    const bool free[4] = {conePlace_.isPlace1Free, conePlace_.isPlace2Free, conePlace_.isPlace3Free,
                          conePlace_.isPlace4Free};
    int place = 0;
    // The loop stops at the first match. With place 1 taken, place 2 free but withheld, and place
    // 3 free and offered, place becomes 3.
    for (int p = 1; p <= 4 && place == 0; ++p) {
        if (free[p - 1] && (p == 1 || placeOffered(p) == 1)) place = p;
    }
    // Leaves before the sound and before a cone is made, so pressing a button with a full table
    // has no effect beyond the click.
    if (place == 0) return nullptr;

    playEffect("sound/item apear.mp3");
    const ConeShape& info = SHAPES[size_t(shape - 1)];
    const PlaceSpot& spot = PLACES[size_t(place - 1)];
    Cone* cone = Cone::createWithSpriteFrameName(info.picture);
    cone->setPosition(spot.conePosition);
    cone->hasScoop = false;
    cone->shapeName = info.shapeName;
    // The name is the cone's only link to its place: sendHome and takeAway turn it back into a
    // number with placeNumber.
    cone->placeName = spot.name;
    cone->hasBottle = false;
    cone->hasFruit = false;
    cone->hasJelly = false;
    cone->hasSprinkles = false;
    cone->hasWafer = false;
    floor_.addChild(cone, RESTING_CONE_Z);
    // The new cone pops up on its place.
    cone->setScale(0.6f);
    pf::Action* popUp = pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1.0f));
    // The tag lets a drag find and stop the pop-up when it lights the cone as a target; otherwise
    // the running scale would overwrite the marker's.
    popUp->setTag(POP_UP_ACTION_TAG);
    cone->runAction(popUp);
    if (shape == 3) {
        pf::Sprite* overlay = pf::Sprite::create(SHAPE3_OVERLAY);
        overlay->setPosition(SHAPE3_OVERLAY_POSITION);
        cone->addChild(overlay, SHAPE3_OVERLAY_Z);
    }
    // The list entry and the taken place belong together; takeAway undoes both.
    coneArr_->addObject(cone);
    setPlaceFree(place, false);
    return cone;
}

// The bounding box is in the floor's space, so p must be too. Where cones overlap, the one
// earliest in the list wins.
Cone* ConeTable::coneUnder(const pf::Vec2& p) const {
    for (pf::Ref* item : *coneArr_) {
        auto* cone = static_cast<Cone*>(item);
        if (cone->getBoundingBox().containsPoint(p) && cone->isVisible()) return cone;
    }
    return nullptr;
}

// For example, a cone with a scoop and jelly still takes a sauce and a fruit, but refuses
// sprinkles and wafer.
bool ConeTable::canTake(const Cone* cone, int family) {
    if (!cone->hasScoop) return false;
    switch (family) {
    case BOTTLES: return !cone->hasBottle;
    case FRUIT: return !cone->hasFruit;
    default: return !cone->hasJelly && !cone->hasSprinkles && !cone->hasWafer;
    }
}

void ConeTable::putScoop(Cone* cone, Scoop* scoop) {
    scoop->setGlobalZOrder(0);
    // Leaving the old parent may drop the last reference, so this one keeps the scoop alive until
    // the cone owns it.
    scoop->retain();
    scoop->removeFromParent();
    cone->addChild(scoop, SCOOP_SPOT.z);
    scoop->release();
    cone->hasScoop = true;
    scoop->setPosition(SCOOP_SPOT.position);
    scoop->setScale(0.6f);
    scoop->runAction(pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1)));
}

// Does not ask canTake itself, so the caller must have done so. The family also serves as the
// index into TOPPING_ON_CONE.
void ConeTable::putTopping(Cone* cone, int family, const Ingredient* source) {
    Ingredient* onCone = Ingredient::onConeCopy(source, family);
    const ItemSpot& spot = TOPPING_ON_CONE[size_t(family)];
    if (family == BOTTLES) {
        // The sauce is poured downwards over the scoop.
        onCone->setAnchorPoint(POURED_SAUCE_ANCHOR);
        onCone->setPosition(POURED_SAUCE_POSITION);
        // Starts with full width and no height, then grows to full height from the poured-sauce
        // anchor.
        onCone->setScale(1, 0);
        onCone->runAction(pf::ScaleTo::create(0.5f, 1, 1));
    } else {
        onCone->setScale(0.6f);
        onCone->runAction(pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1)));
    }
    cone->addChild(onCone, spot.z);
    setToppingFlag(cone, family);
    if (family == BOTTLES) playEffect("sound/drop.mp3");
}

// A cone with no known place does not glide, but it still gets its resting z back.
void ConeTable::sendHome(Cone* cone) {
    const int place = placeNumber(cone->placeName);
    if (place > 0)
        cone->runAction(
            pf::EaseExponentialOut::create(pf::MoveTo::create(0.5f, PLACES[size_t(place - 1)].conePosition)));
    cone->setLocalZOrder(RESTING_CONE_Z);
}

void ConeTable::takeAway(Cone* cone) {
    setPlaceFree(placeNumber(cone->placeName), true);
    // The list and the floor both let go of the cone below. The release may destroy it, so a
    // caller must not use the pointer afterwards unless it holds a reference of its own.
    cone->retain();
    coneArr_->removeObject(cone);
    cone->removeFromParent();
    cone->release();
}
