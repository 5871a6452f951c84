// The cone and scoop stations: twelve scoop tubs, three cone buttons and the four cone places of the table.
#include <array>
#include <cstdio>
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "services/SettingsStore.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/FloorLayout.h"
#include "shop/PlayingScene.h"
#include "shop/ShopFloor.h"
#include "ui/Button.h"

using namespace floor_layout;

namespace {

// One row per tub. The purchase key serves twice in settingBtnScoop: as the settings key read for
// the unlocked state and as the node's name.
struct TubSpot {
    pf::Vec2 position;
    const char* purchaseKey; // null for a tub that is always usable
};

// Tubs 1 to 12, three rows of four; the last tub of each row is free.
constexpr std::array<TubSpot, 12> TUBS{{
    {{43.8715f, 116.8079f}, "btnStore2"},
    {{128.2398f, 116.8079f}, "btnStore6"},
    {{210.9207f, 115.8096f}, "btnStore4"},
    {{294.4453f, 116.8079f}, nullptr},
    {{54.8393f, 189.6881f}, "btnStore3"},
    {{138.3638f, 185.6946f}, "btnStore9"},
    {{222.7322f, 186.6930f}, "btnStore5"},
    {{307.1005f, 186.6930f}, nullptr},
    {{66.6509f, 256.5781f}, "btnStore1"},
    {{152.7066f, 256.5781f}, "btnStore7"},
    {{234.5438f, 256.5781f}, "btnStore8"},
    {{318.0684f, 256.5781f}, nullptr},
}};
// Measured in the tub's own space, since the lock is added as its child.
constexpr pf::Vec2 TUB_LOCK_OFFSET{36.2784f, 29.9507f};

// The level's flag for cone place 2..4: 1 when the level offers it.
float placeOffered(int place) {
    // Level data must be set before places 2 to 4 are asked about; place 1 returns 1 without
    // reading it.
    LevelInfo* info = SelectionScene::levelInfo;
    // The callers compare exactly: a lock is shown at 0 and a cone is accepted at 1, so any other
    // value would give a place with neither.
    switch (place) {
    case 2: return info->getIsConePlace2Unlock();
    case 3: return info->getIsConePlace3Unlock();
    case 4: return info->getIsConePlace4Unlock();
    default: return 1;
    }
}

} // namespace

// Builds the tubs in number order and collects them in btnScoopArr, from which getRandomScoop
// later draws the customers' flavours.
void PlayingScene::settingBtnScoop() {
    btnScoopArr = pf::Array::create();
    char path[64], name[32];
    for (int i = 1; i <= 12; ++i) {
        // Tub numbers start at 1 and the table at 0: tub 1 takes row 0, picture 1.png, the name
        // btnScoop1 and the key btnStore2. Keys do not follow tub numbers.
        const TubSpot& spot = TUBS[size_t(i - 1)];
        std::snprintf(path, sizeof path, "PlayingScene/scene1/scoop/table/%d.png", i);
        std::snprintf(name, sizeof name, "btnScoop%d", i);
        BtnScoop* tub = BtnScoop::createWithSpriteFrameName(path);
        tub->scoopName = name;
        addChild(tub, 2);
        tub->setPosition(spot.position);
        if (!spot.purchaseKey) {
            tub->isUnlocked = true;
        } else {
            tub->setName(spot.purchaseKey);
            // A key that was never stored reads as false, so the tub starts out locked.
            tub->isUnlocked = pf::SettingsStore::getInstance().getBoolForKey(spot.purchaseKey, false);
            if (!tub->isUnlocked) {
                pf::Sprite* lock = pf::Sprite::create("PlayingScene/scene1/scoop/lockButton.png");
                lock->setPosition(TUB_LOCK_OFFSET);
                lock->setName("lock");
                tub->addChild(lock);
            }
        }
        // Locked tubs are collected too; randomUnlocked skips them by their isUnlocked flag.
        btnScoopArr->addObject(tub);
    }
}

void PlayingScene::settingBtnCone() {
    // Pointers to the three members, so that the loop can fill them by index; btnConeCallBack
    // compares its sender with them.
    pf::ui::Button** fields[3] = {&btnCone1, &btnCone2, &btnCone3};
    for (size_t k = 0; k < SHAPES.size(); ++k) {
        const ConeShape& shape = SHAPES[k];
        pf::ui::Button* button = pf::ui::Button::create(shape.normal);
        button->loadTexturePressed(shape.pressed);
        button->loadTextureDisabled(shape.locked);
        button->setPosition(shape.buttonPosition);
        button->addTouchEventListener(
            [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnConeCallBack(sender, type); });
        // The buttons belong to table2, so it must exist by now and buttonPosition is in its
        // space.
        table2->addChild(button);
        *fields[k] = button;
    }
    // A disabled button shows its locked picture. Cone 1 has no flag and stays enabled;
    // getRandomCone reads the same two flags, so orders and buttons agree.
    if (SelectionScene::levelInfo->getIsSecondConeUnlock() == 0) btnCone2->setEnabled(false);
    if (SelectionScene::levelInfo->getIsThirdConeUnlock() == 0) btnCone3->setEnabled(false);
}

void PlayingScene::settingConePlaceLockUnlock() {
    // Place 1 gets no lock because it is usable in each level. The other locks are always made,
    // but shown only where the level withholds the place.
    for (int place = 2; place <= 4; ++place) {
        pf::Sprite* lock = pf::Sprite::create("PlayingScene/scene1/table/lock.png");
        lock->setPosition(PLACES[size_t(place - 1)].lockPosition);
        lock->setVisible(false);
        addChild(lock, 2);
        if (placeOffered(place) == 0) lock->setVisible(true);
    }
    // Free means only that no cone stands there, so withheld places are marked free as well;
    // btnConeCallBack checks the level's offer separately.
    conePlace.isPlace1Free = true;
    conePlace.isPlace2Free = true;
    conePlace.isPlace3Free = true;
    conePlace.isPlace4Free = true;
}

// Must run before the first cone is made, since btnConeCallBack adds to this array.
void PlayingScene::settingConceShapeArr() { coneArr = pf::Array::create(); }

// Pressing only clicks; the cone is made on release, and a cancelled touch makes none.
void PlayingScene::btnConeCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
    if (type == pf::ui::Widget::TouchEventType::BEGAN) {
        playEffect("sound/btnTouch.mp3");
        return;
    }
    if (type != pf::ui::Widget::TouchEventType::ENDED) return;

    int shape = 0;
    if (sender == btnCone1)
        shape = 1;
    else if (sender == btnCone2)
        shape = 2;
    else if (sender == btnCone3)
        shape = 3;
    if (shape == 0) return;

    // The first free place by number; places 2 to 4 only where the level offers them.
    const bool free[4] = {conePlace.isPlace1Free, conePlace.isPlace2Free, conePlace.isPlace3Free,
                          conePlace.isPlace4Free};
    // 0 means no place found and ends the search only when it changes. With places 1 and 2 taken,
    // 3 withheld and 4 offered, the loop skips 3 and picks 4.
    int place = 0;
    for (int p = 1; p <= 4 && place == 0; ++p) {
        if (free[p - 1] && (p == 1 || placeOffered(p) == 1)) place = p;
    }
    // With no usable place left, the tap ends here without a cone or the appearing sound.
    if (place == 0) return;

    playEffect("sound/item apear.mp3");
    const ConeShape& info = SHAPES[size_t(shape - 1)];
    const PlaceSpot& spot = PLACES[size_t(place - 1)];
    Cone* cone = Cone::createWithSpriteFrameName(info.picture);
    cone->setPosition(spot.conePosition);
    cone->hasScoop = false;
    cone->shapeName = info.shapeName;
    cone->placeName = spot.name;
    cone->hasBottle = false;
    cone->hasFruit = false;
    cone->hasJelly = false;
    cone->hasSprinkles = false;
    cone->hasWafer = false;
    addChild(cone, 2);
    // The new cone pops up on its place.
    cone->setScale(0.6f);
    pf::Action* popUp = pf::EaseExponentialOut::create(pf::ScaleTo::create(0.5f, 1.0f));
    // The tag lets this action be found on the cone later; popUpDemand marks its own pop-up with
    // the same one.
    popUp->setTag(POP_UP_ACTION_TAG);
    cone->runAction(popUp);
    // Shape 3 needs a second picture laid over it. getRandomCone adds the same one, so ordered and
    // built cones look alike.
    if (shape == 3) {
        pf::Sprite* overlay = pf::Sprite::create(SHAPE3_OVERLAY);
        overlay->setPosition(SHAPE3_OVERLAY_POSITION);
        cone->addChild(overlay, SHAPE3_OVERLAY_Z);
    }
    coneArr->addObject(cone);
    // The place is marked taken only once its cone stands there. Here place is 1 to 4, so the
    // default branch means place 4.
    switch (place) {
    case 1: conePlace.isPlace1Free = false; break;
    case 2: conePlace.isPlace2Free = false; break;
    case 3: conePlace.isPlace3Free = false; break;
    default: conePlace.isPlace4Free = false; break;
    }
}
