// The busy level-45 floor, reached through taps and drags like a player would.
#include "BusyFloor.h"

#include <cstdlib>

#include "base/Array.h"
#include "base/Rand48.h"
#include "base/Random.h"
#include "core/Director.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "scene/Scene.h"
#include "services/Clock.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/PlayingScene.h"
#include "shop/Scoop.h"
#include "ui/Button.h"

namespace {
// Sets up a fixed play scene through taps and drags, then keeps moving a held scoop over it. The
// constructor seeds both random sources, fixes the clock, starts the level, makes four cones,
// fills two of them and leaves one more touch down. step() depends on that open touch and moves it
// between the two points the constructor worked out.
pf::Vec2 centre(const pf::Node* node) {
    const pf::Size s = node->getContentSize();
    return node->convertToWorldSpace(pf::Vec2(s.width / 2, s.height / 2));
}
} // namespace

BusyFloor::BusyFloor() : harness_(SCOOPALO_ASSET_DIR) {
    pf::setRandomSeed(7);
    pf::rand48::seed(7);
    pf::clock::setFixed(1767225600);
    fillLevelInfo(*SelectionScene::levelInfo, 45);
    SelectionScene::levelInfo->setLevelTime(1e7f);
    harness_.runWithScene(PlayingScene::createScene());
    harness_.frames(1);
    scene_ = static_cast<PlayingScene*>(pf::Director::getInstance()->getRunningScene()->getChildren().front());
    harness_.wait(4); // the customers have walked up
    pf::ui::Button* buttons[3] = {scene_->btnCone1(), scene_->btnCone2(), scene_->btnCone3()};
    // The index wraps, so the buttons tapped are 0, 1, 2 and 0 again: four cones from three
    // buttons.
    for (int i = 0; i < 4; ++i) tap(buttons[i % 3]);
    harness_.wait(0.6f);
    scoopOnto(0, 4);
    scoopOnto(2, 8);
    const pf::Vec2 tub = scene_->btnScoopArr()->at<BtnScoop>(11)->getPosition();
    // No touchUp follows: the scoop from the twelfth tub stays held for step().
    harness_.touchDown(tub.x, tub.y);
    const float lift = scene_->draggedScoop() ? scene_->draggedScoop()->getContentSize().height / 2 : 0;
    over_ = centre(scene_->coneArr()->at<Cone>(1)) - pf::Vec2(0, lift);
    between_ = pf::Vec2(over_.x + 50, over_.y + 120);
}

void BusyFloor::step() {
    const pf::Vec2 at = lit_ ? between_ : over_;
    lit_ = !lit_;
    harness_.touchMove(at.x, at.y);
}

void BusyFloor::tap(const pf::Node* node) {
    const pf::Vec2 at = centre(node);
    harness_.tap(at.x, at.y);
}

// Drags a scoop from a tub onto a cone.
void BusyFloor::scoopOnto(int cone, int tub) {
    // Tubs are counted from 1 and the array from 0, so tub 4 is index 3; cones are already counted
    // from 0.
    const pf::Vec2 from = scene_->btnScoopArr()->at<BtnScoop>(size_t(tub - 1))->getPosition();
    harness_.touchDown(from.x, from.y);
    const pf::Vec2 to = centre(scene_->coneArr()->at<Cone>(size_t(cone))) -
                        pf::Vec2(0, scene_->draggedScoop()->getContentSize().height / 2);
    harness_.touchMove(to.x, to.y);
    harness_.touchUp(to.x, to.y);
}
