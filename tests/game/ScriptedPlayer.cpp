// The scripted player: orders read from the bubbles, cones built and served by taps and drags.
#include "ScriptedPlayer.h"

#include "base/RefPtr.h"

#include <algorithm>

#include "base/Array.h"
#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/Ingredient.h"
#include "shop/PlayingScene.h"
#include "shell/LoadingScene.h"
#include "shop/Scoop.h"
#include "services/Clock.h"
#include "shop/CustomButton.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace {

// Must equal the tag the shop puts on the wanted cone under a customer's bubble. readOrder uses
// the lookup's result without a null check, so a different number here would break it at once.
constexpr int ORDER_CONE_TAG = 2211;
// Finds the scoop both on an order cone, in readOrder, and on a cone being built, in addTopping.
constexpr int SCOOP_TAG = 1122;
// Tags of the toppings on a cone, by family.
constexpr int TOPPING_TAGS[5] = {1, 2, 3, 4, 5};
// A dragged cone rides this far below the finger's top.
constexpr float CONE_GRIP = 25;

// Slots count from 1 to 3. The result may be null, so isWaiting and readOrder test it before use.
pf::Sprite* customerIn(PlayingScene* s, int slot) { return s->customers().customer(slot); }

// Counts whatever action runs on the node, so a node with an endlessly repeating action would look
// busy for good. The loops waiting on this therefore also cap their frames.
bool busy(const pf::Node* node) { return node->getNumberOfRunningActions() > 0; }

// Both halves are needed: a window that has not yet begun to slide has no action either, and only
// its position tells it from one that has arrived. The exact comparison relies on the slide ending
// precisely at the middle.
bool storeAtRest(PlayingScene* s) {
    return !busy(s->storeWindow()) &&
           s->storeWindow()->getPosition() == pf::Vec2(s->visibleSize().width / 2, s->visibleSize().height / 2);
}

} // namespace

ScriptedPlayer::ScriptedPlayer(pf::Harness& harness) : harness_(harness) {}

// Works from the node's own lower left corner, so its anchor does not matter: a node of 100 x 60
// is asked for its local point (50, 30). tapNode differs, as it aims at the node's position.
pf::Vec2 ScriptedPlayer::screenCentre(const pf::Node* node) {
    const pf::Size size = node->getContentSize();
    return node->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2));
}

// Looked up afresh on each call, because playing frames can end the level and replace the scene.
// Callers that have let time pass must ask again before using an earlier result.
PlayingScene* ScriptedPlayer::scene() const {
    pf::Scene* running = pf::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<pf::TransitionScene*>(running)) running = transition->getInScene();
    if (!running || running->getChildren().empty()) return nullptr;
    return dynamic_cast<PlayingScene*>(running->getChildren().front());
}

bool ScriptedPlayer::isWaiting(int slot) const {
    PlayingScene* s = scene();
    if (!s) return false;
    pf::Sprite* customer = customerIn(s, slot);
    if (!customer || !customer->isVisible() || busy(customer)) return false;
    pf::Node* bubble = customer->getChildByName("grid");
    // The scale alone would not do: a pop-up that overshoots passes through full size while still
    // moving. Hence the bubble must also have no running action.
    return bubble && !busy(bubble) && bubble->getScale() == 1.0f;
}

// Reads the picture in the bubble, not the game's own record of the order. A visible customer must
// already carry the "grid" bubble with an order cone in it. Parts that are not drawn leave their
// strings empty.
std::optional<ScriptedPlayer::Order> ScriptedPlayer::readOrder(int slot) const {
    PlayingScene* s = scene();
    if (!s) return std::nullopt;
    pf::Sprite* customer = customerIn(s, slot);
    if (!customer || !customer->isVisible()) return std::nullopt;
    auto* wanted = static_cast<Cone*>(customer->getChildByName("grid")->getChildByTag(ORDER_CONE_TAG));
    Order order;
    // The shape is the last character of the name, turned from digit to number: '3' - '0' gives 3.
    // This holds for one-digit shapes.
    order.shape = wanted->shapeName.back() - '0';
    if (auto* scoop = static_cast<Scoop*>(wanted->getChildByTag(SCOOP_TAG))) order.scoop = scoop->scoopName;
    for (int f = 0; f < 5; ++f)
        if (auto* item = static_cast<Ingredient*>(wanted->getChildByTag(TOPPING_TAGS[f])))
            order.toppings[size_t(f)] = item->ingredientName;
    return order;
}

// Presses, passes through the midpoint and stops at the end without lifting: from (100, 100) to
// (300, 200) the finger goes by (200, 150). The end point is kept so that release() can lift the
// finger in the same place.
void ScriptedPlayer::dragTo(const pf::Vec2& from, const pf::Vec2& to) {
    harness_.touchDown(from.x, from.y);
    const pf::Vec2 mid = (from + to) * 0.5f;
    harness_.touchMove(mid.x, mid.y);
    harness_.touchMove(to.x, to.y);
    finger_ = to;
}

// Belongs after dragTo, which sets the point used here. addScoop and addTopping lift their own
// finger and leave that point unchanged.
void ScriptedPlayer::release() { harness_.touchUp(finger_.x, finger_.y); }

Cone* ScriptedPlayer::placeCone(int shape) {
    beforeAction();
    PlayingScene* s = scene();
    if (!s) return nullptr;
    // A shape other than 1 or 2 falls through to the third button.
    pf::ui::Button* button = shape == 1 ? s->btnCone1() : shape == 2 ? s->btnCone2() : s->btnCone3();
    // The tap itself reports nothing, so a grown cone count is the sign that a place was free. The
    // new cone is then taken from the end of the array.
    const size_t before = s->coneArr()->count();
    const pf::Vec2 at = screenCentre(button);
    harness_.tap(at.x, at.y);
    if (s->coneArr()->count() == before) return nullptr;
    auto* cone = s->coneArr()->at<Cone>(s->coneArr()->count() - 1);
    // The cone takes nothing while it is still popping up.
    for (int i = 0; i < 120 && scene() == s && busy(cone); ++i) harness_.frames(1);
    // The level may end while the cone pops up. The pointer is handed out only if the scene that
    // owns the cone is still the one in play.
    return scene() == s ? cone : nullptr;
}

bool ScriptedPlayer::addScoop(Cone* cone, const std::string& scoopName) {
    beforeAction();
    PlayingScene* s = scene();
    // The pace before the action may have played frames, so the cone is looked for in the array
    // before anything is asked of it.
    if (!s || !s->coneArr()->containsObject(cone)) return false;
    BtnScoop* tub = nullptr;
    for (pf::Ref* item : *s->btnScoopArr())
        if (static_cast<BtnScoop*>(item)->scoopName == scoopName) tub = static_cast<BtnScoop*>(item);
    if (!tub || !tub->isUnlocked) return false;
    const pf::Vec2 from = screenCentre(tub);
    harness_.touchDown(from.x, from.y);
    // No scoop came up with the touch. The finger is lifted where it went down, so that the next
    // gesture does not start with one still on the screen.
    if (!s->draggedScoop()) {
        harness_.touchUp(from.x, from.y);
        return false;
    }
    // The scoop hangs above the finger: bring its centre onto the cone's.
    const float lift = s->draggedScoop()->getContentSize().height / 2;
    // For a scoop 80 high the lift is 40, so the finger stops 40 below the cone's centre and the
    // scoop's centre lands on it.
    const pf::Vec2 target = screenCentre(cone) - pf::Vec2(0, lift);
    const pf::Vec2 mid = (from + target) * 0.5f;
    harness_.touchMove(mid.x, mid.y);
    harness_.touchMove(target.x, target.y);
    harness_.touchUp(target.x, target.y);
    // Answers from the cone's state, not from the finished gesture, so a drop the game turned down
    // reads as false.
    return cone->hasScoop;
}

bool ScriptedPlayer::addTopping(Cone* cone, int family, const std::string& ingredientName) {
    beforeAction();
    PlayingScene* s = scene();
    if (!s || !s->coneArr()->containsObject(cone)) return false;
    Ingredient* topping = nullptr;
    for (pf::Ref* item : *s->toppings().familyArr(family))
        if (static_cast<Ingredient*>(item)->ingredientName == ingredientName) topping = static_cast<Ingredient*>(item);
    if (!topping || !topping->isUnlocked) return false;
    // A hidden topping belongs to a family not shown at the moment. Its button has to be tapped
    // first, or there would be nothing to touch at the topping's place.
    if (!topping->isVisible()) {
        const pf::Vec2 at = screenCentre(s->toppings().familyButton(family));
        harness_.tap(at.x, at.y);
        beforeAction(); // choosing the family was an action of its own
        if (scene() != s || !s->coneArr()->containsObject(cone)) return false;
        if (!topping->isVisible()) return false;
    }
    // A topping is aimed at the scoop, so a cone without one is refused before a finger goes down.
    pf::Node* scoop = cone->getChildByTag(SCOOP_TAG);
    if (!scoop) return false;
    const pf::Vec2 from = topping->getParent()->convertToWorldSpace(topping->getPosition());
    harness_.touchDown(from.x, from.y);
    Ingredient* held = s->drag().draggedTopping(family);
    if (!held) {
        harness_.touchUp(from.x, from.y);
        return false;
    }
    const float lift = held->getContentSize().height / 2;
    // The scoop's position is measured in the cone's space, hence the conversion through the cone
    // and not through the table.
    const pf::Vec2 onScoop = cone->convertToWorldSpace(scoop->getPosition());
    const pf::Vec2 target = onScoop - pf::Vec2(0, lift);
    const pf::Vec2 mid = (from + target) * 0.5f;
    harness_.touchMove(mid.x, mid.y);
    harness_.touchMove(target.x, target.y);
    harness_.touchUp(target.x, target.y);
    return cone->getChildByTag(TOPPING_TAGS[family]) != nullptr;
}

void ScriptedPlayer::holdConeOver(Cone* cone, int slot) {
    beforeAction();
    PlayingScene* s = scene();
    if (!s || !s->coneArr()->containsObject(cone)) return;
    pf::Sprite* customer = customerIn(s, slot);
    // The slot must hold a customer with a bubble; serveOrder makes sure of that by reading the
    // order first.
    pf::Node* bubble = customer->getChildByName("grid");
    const pf::Vec2 from = cone->getParent()->convertToWorldSpace(cone->getPosition());
    const pf::Vec2 bubbleAt = customer->convertToWorldSpace(bubble->getPosition());
    // The cone rides above the finger: bring its centre onto the bubble's.
    const pf::Vec2 target = bubbleAt - pf::Vec2(0, cone->getContentSize().height / 2 - CONE_GRIP);
    // The finger stays down so that serveOrder can read the clock at the last moment before
    // letting go.
    dragTo(from, target);
}

// Takes no pace before it, unlike the building steps, so clearing away a failed cone costs a slow
// player no extra time.
void ScriptedPlayer::binCone(Cone* cone) {
    PlayingScene* s = scene();
    if (!s || !s->coneArr()->containsObject(cone)) return;
    pf::Node* lid = s->dustBin()->getChildByName("dustBinCap");
    const pf::Vec2 from = cone->getParent()->convertToWorldSpace(cone->getPosition());
    const pf::Vec2 lidAt = s->dustBin()->convertToWorldSpace(lid->getPosition());
    // The same grip as in holdConeOver: for a cone 130 high the finger stops 130 / 2 - 25 = 40
    // below the lid, which puts the cone's centre on the lid.
    dragTo(from, lidAt - pf::Vec2(0, cone->getContentSize().height / 2 - CONE_GRIP));
    release();
}

// Stops at the first piece that fails and still returns the cone, half built, so the caller can
// bin it. Toppings go on in family order, after the scoop they rest on. A cone that could not be
// placed gives null and `complete` false.
Cone* ScriptedPlayer::buildOrder(const Order& order, bool* complete) {
    Cone* cone = placeCone(order.shape);
    bool built = cone && addScoop(cone, order.scoop);
    for (int f = 0; f < 5 && built; ++f)
        if (!order.toppings[size_t(f)].empty()) built = addTopping(cone, f, order.toppings[size_t(f)]);
    if (complete) *complete = built;
    return cone;
}

bool ScriptedPlayer::serveOrder(int slot) {
    std::optional<Order> order = readOrder(slot);
    if (!order) return false;
    const int servedBefore = scene()->servedCustomerCount();
    bool built = false;
    Cone* cone = buildOrder(*order, &built);
    if (!cone) return false;
    if (built) {
        holdConeOver(cone, slot);
        // Handing over takes the pace too, and the level can run out during it.
        if (!scene()) return false;
        // Read before the release, because the award depends on the time left when the cone is let
        // go. expectedPay is later compared against this value.
        const float timeLeft = scene()->timeLeft();
        release();
        // The scene's served count decides whether the customer took the cone; the gesture alone
        // proves nothing.
        if (scene() && scene()->servedCustomerCount() > servedBefore) {
            LevelInfo* info = SelectionScene::levelInfo;
            serves_.push_back(
                {info->getLevelNum(), info->getLevelTime(), timeLeft, scene()->servedCustomerCount(), *order});
            return true;
        }
        // Not taken: wait for it to glide home, then clear the place.
        for (int i = 0; i < 60 && scene() && scene()->coneArr()->containsObject(cone) && busy(cone); ++i)
            harness_.frames(1);
    }
    // Reached by a refused cone and by one left half built. Binning it frees its place on the
    // table for the next attempt.
    if (scene() && scene()->coneArr()->containsObject(cone)) binCone(cone);
    return false;
}

bool ScriptedPlayer::playLevel(float maxSeconds) {
    // Time is counted in frames at 60 a second, so the default 900 seconds allow 54000 frames.
    const int frameLimit = int(maxSeconds * 60);
    const int startFrame = int(pf::Director::getInstance()->getTotalFrames());
    while (PlayingScene* s = scene()) {
        if (int(pf::Director::getInstance()->getTotalFrames()) - startFrame > frameLimit) return false;
        if (s->servedCustomerCount() >= SelectionScene::levelInfo->getNumOfCustomer()) {
            // The win is announced half a second after the last serve.
            waitFrames(36);
            // A win needs both signs: the play scene has gone, and the loading scene has been told
            // to go on to number 2.
            return scene() != s && LoadingScene::sceneNum == 2;
        }
        bool served = false;
        // At most one serve per pass, so the customer count and the frame limit are checked again
        // before the next cone is begun.
        for (int slot = 1; slot <= 3 && !served; ++slot)
            if (isWaiting(slot)) served = serveOrder(slot);
        // A frame is played when nobody was served; without it the loop would spin with the game
        // standing still.
        if (!served) waitFrames(1);
    }
    return LoadingScene::sceneNum == 2;
}

void ScriptedPlayer::waitFrames(int count) {
    for (int i = 0; i < count; ++i) {
        harness_.frames(1);
        // The clock is set from the game's total time, not stepped, so frames played directly
        // through the harness are caught up here. With a start of 1000 and 12.9 seconds played it
        // reads 1012. A negative start leaves the clock alone.
        if (clockStart_ >= 0) pf::clock::setFixed(clockStart_ + int64_t(pf::Director::getInstance()->getTotalTime()));
    }
}

void ScriptedPlayer::tapNode(const pf::Node* node) {
    const pf::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
    harness_.tap(at.x, at.y);
}

pf::Vec2 ScriptedPlayer::levelButtonOnScreen(SelectionScene* map, int level) {
    // Levels count from 1 and the buttons from 0. The range must be checked by the caller, as
    // startLevelOnMap does.
    pf::ui::Button* button = map->levelButtons()[size_t(level - 1)];
    return button->getParent()->convertToWorldSpace(button->getPosition());
}

bool ScriptedPlayer::startLevelOnMap(int level) {
    auto* map = current<SelectionScene>();
    if (!map || level < 1 || level > 45) return false;
    pf::Node* content = map->levelStrip->getInnerContainer();
    // The strip can move by an action on its content or by its own scrolling, so both must have
    // ended. The wait gives up after 600 frames, 10 seconds.
    auto settle = [&] {
        for (int i = 0; i < 600 && (busy(content) || map->levelStrip->isScrolling()); ++i) waitFrames(1);
    };
    settle();
    for (int tries = 0; tries < 40; ++tries) {
        const float x = levelButtonOnScreen(map, level).x;
        if (x >= 150 && x <= 810) break;
        // Drag along the sky, above the row of buttons, and hold still before lifting so the strip does not glide.
        const float dx = std::max(-640.0f, std::min(640.0f, 480 - x));
        // The drag is centred on the screen's middle. For a button at x = 1500, dx is -1020, cut
        // to -640, so the finger runs from 800 to 160. If the strip follows it fully the button
        // stands at 860, and the next drag of -380 brings it to 480.
        const float y = 420, fromX = 480 - dx / 2;
        harness_.touchDown(fromX, y);
        for (int i = 1; i <= 16; ++i) harness_.touchMove(fromX + dx * float(i) / 16, y);
        for (int i = 0; i < 10; ++i) harness_.touchMove(fromX + dx, y);
        harness_.touchUp(fromX + dx, y);
        settle();
    }
    const pf::Vec2 at = levelButtonOnScreen(map, level);
    if (at.x < 0 || at.x > 960) return false;
    harness_.tap(at.x, at.y);
    PlayingScene* play = waitFor<PlayingScene>(1.5f);
    // The level number is compared too, since a tap that hit a neighbouring button would also
    // bring in a play scene.
    return play && SelectionScene::levelInfo->getLevelNum() == level;
}

bool ScriptedPlayer::openStore() {
    PlayingScene* s = scene();
    if (!s) return false;
    for (pf::Ref* item : *s->btnScoopArr()) {
        auto* tub = static_cast<BtnScoop*>(item);
        if (tub->isUnlocked || !tub->isVisible()) continue;
        const pf::Vec2 at = screenCentre(tub);
        harness_.tap(at.x, at.y);
        for (int i = 0; i < 60 && !storeAtRest(s); ++i) waitFrames(1);
        return storeAtRest(s);
    }
    return false;
}

void ScriptedPlayer::tapStoreItem(int item) {
    PlayingScene* s = scene();
    CustomButton* button = s->store().item(item);
    // The button lies in the list's inner container, so the list itself is two parents up.
    auto* list = static_cast<pf::ui::ScrollView*>(button->getParent()->getParent());
    for (int attempt = 0; attempt < 6; ++attempt) {
        const pf::Rect view = list->getViewRectInWorld();
        const float y = screenCentre(button).y, half = button->getContentSize().height / 2;
        // The whole height of the button must lie inside the view, not merely its centre.
        if (y - half >= view.getMinY() && y + half <= view.getMaxY()) break;
        // Drag the list by the distance to its middle, resting before lifting.
        const float dy = view.getMidY() - y, x = view.getMidX(), from = view.getMidY();
        // Long ways are split: a button 300 below the middle takes drags of 120, 120 and 60, or
        // fewer if it already shows in full.
        const float step = std::max(-120.0f, std::min(120.0f, dy));
        harness_.touchDown(x, from);
        for (int i = 1; i <= 8; ++i) harness_.touchMove(x, from + step * float(i) / 8);
        waitFrames(12);
        harness_.touchUp(x, from + step);
        waitFrames(20);
    }
    const pf::Vec2 at = screenCentre(button);
    harness_.tap(at.x, at.y);
}

void ScriptedPlayer::closeStore() {
    // Held while the window slides out: the level may end meanwhile and its scene go.
    pf::RefPtr<PlayingScene> s = scene();
    const pf::Vec2 at = screenCentre(s->btnCloseWindow());
    harness_.tap(at.x, at.y);
    for (int i = 0; i < 60 && scene() == s.get() && s->isStoreWindowOpen(); ++i) waitFrames(1);
}

void ScriptedPlayer::buyExtraTime(int offer) {
    PlayingScene* s = scene();
    auto moveDone = [&] {
        for (int i = 0; i < 60 && busy(s->timeWindow()); ++i) waitFrames(1);
    };
    pf::Vec2 at = screenCentre(s->btnTime());
    harness_.tap(at.x, at.y);
    moveDone();
    // Measured after the window has stopped, since the offers move with it. An offer other than 1
    // or 2 means the third.
    at = screenCentre(offer == 1 ? s->timeOption1() : offer == 2 ? s->timeOption2() : s->timeOption3());
    harness_.tap(at.x, at.y);
    at = screenCentre(s->btnTimeClose());
    harness_.tap(at.x, at.y);
    moveDone();
}

bool ScriptedPlayer::serveUntil(const std::function<bool()>& done, float maxSeconds) {
    const uint64_t last = pf::Director::getInstance()->getTotalFrames() + uint64_t(maxSeconds * 60);
    while (scene() && !done() && pf::Director::getInstance()->getTotalFrames() < last) {
        bool served = false;
        // `done` is asked again before each slot, so a condition met by other means than a serve
        // stops the player from starting another cone.
        for (int slot = 1; slot <= 3 && !served && !done(); ++slot)
            if (isWaiting(slot)) served = serveOrder(slot);
        if (!served) waitFrames(1);
    }
    return done();
}

bool ScriptedPlayer::winLevelFromMap(int level) {
    // The level's own time plus 5 seconds is the limit, so a level that does not end cannot hold
    // the test up for good.
    if (!startLevelOnMap(level) || !playLevel(float(SelectionScene::levelInfo->getLevelTime()) + 5)) return false;
    if (!waitFor<LoadingScene>(2)) return false;
    LevelCompleted* done = waitFor<LevelCompleted>(13);
    if (!done) return false;
    tapNode(done->nextItem);
    return waitFor<SelectionScene>(1.5f) != nullptr;
}

// The quarter limits are cut to whole seconds. For 90 seconds they are 22, 45, 67 and 90: with 22
// left the pay is 1, with 22.5 it is 2, with 80 it is 4. A time below 0 or above the last limit
// gives 0.
int ScriptedPlayer::expectedPay(float levelTime, float timeLeft) {
    const float quarter = levelTime / 4;
    const float limits[4] = {float(int(quarter)), float(int(quarter + quarter)), float(int(quarter * 3)),
                             float(int(quarter * 4))};
    float low = 0;
    for (int k = 0; k < 4; ++k) {
        if (timeLeft >= low && timeLeft <= limits[k]) return k + 1;
        low = limits[k];
    }
    return 0;
}
