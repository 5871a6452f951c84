// The floor's hints: the idle watch, the next useful step for the first waiting order, the pictures.
#include "shop/FloorHints.h"

#include <string>

#include "common/MenuAnimations.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "levels/FirstPlay.h"
#include "scene/EventListener.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/ConeTable.h"
#include "shop/CustomerSlots.h"
#include "shop/DragController.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "shop/ScoopTubs.h"
#include "shop/ShopFloor.h"
#include "shop/ToppingTable.h"
#include "ui/Button.h"

namespace {
using floor_layout::ORDER_CONE_TAG;
using floor_layout::SAUCE_TAG;
using floor_layout::SCOOP_TAG;

// Over the table, its cones and the dustbin; under a dragged piece and the windows.
constexpr int HINT_Z = 9;
// Both the timer's interval and the amount tick adds to idle_, so the idle count stays in seconds
// only while the two share this constant.
constexpr float TICK = 0.1f;
constexpr const char* HINT_KEY = "hintWatch";
constexpr float DRAG_SECONDS = 1.0f, DRAG_REST = 0.5f;
// The ring's size round a button, and round the order bubble.
constexpr float RING_SCALE = 1.0f, BUBBLE_RING_SCALE = 1.7f;

// A node with any running action may still be moving or growing, so its position is not yet fit to
// point at.
bool settled(const pf::Node* node) { return node->getNumberOfRunningActions() == 0; }

// The cone of the order in a waiting customer's bubble; null while the customer walks or the bubble moves.
const Cone* waitingOrder(const pf::Sprite* customer, const pf::Node** bubble) {
    // `bubble` is written only once the bubble has passed its tests, so when an order comes back,
    // the bubble beside it is that same customer's.
    if (!customer || !customer->isVisible() || !settled(customer)) return nullptr;
    const pf::Node* grid = customer->getChildByName("grid");
    if (!grid || !grid->isVisible() || !settled(grid) || grid->getScale() != 1.0f) return nullptr;
    *bubble = grid;
    return static_cast<const Cone*>(grid->getChildByTag(ORDER_CONE_TAG));
}

const Ingredient* toppingOf(const pf::Node* cone, int family) {
    // Tags and families run in the same order, so an offset finds the piece: family number 2 is
    // looked up under tag 3. Null means that the cone has nothing of that family.
    return static_cast<const Ingredient*>(cone->getChildByTag(SAUCE_TAG + family));
}

// A cone on the table that is on its way to the order: the same shape, nothing on it the order lacks.
bool onItsWay(const Cone* cone, const Cone* order) {
    // Missing pieces are fine and wrong ones are not: an empty cone of the right shape passes,
    // while a cone with a scoop or topping that the order lacks, or has in another kind, fails.
    // What is still missing is worked out later in nextStep.
    if (!cone->isVisible() || cone->shapeName != order->shapeName) return false;
    if (const auto* scoop = static_cast<const Scoop*>(cone->getChildByTag(SCOOP_TAG))) {
        const auto* wanted = static_cast<const Scoop*>(order->getChildByTag(SCOOP_TAG));
        if (!wanted || wanted->scoopName != scoop->scoopName) return false;
    }
    for (int f = shop_floor::BOTTLES; f <= shop_floor::WAFER; ++f) {
        const Ingredient* on = toppingOf(cone, f);
        if (!on) continue;
        const Ingredient* wanted = toppingOf(order, f);
        if (!wanted || wanted->ingredientName != on->ingredientName) return false;
    }
    return true;
}
} // namespace

const char* FloorHints::kindName(Kind kind) {
    switch (kind) {
    case Kind::Cone: return "cone";
    case Kind::Scoop: return "scoop";
    case Kind::Topping: return "topping";
    case Kind::Family: return "family";
    case Kind::Serve: return "serve";
    case Kind::None: break;
    }
    return "";
}

// With `on` false, layer_ stays null, and setOn takes that as the sign that there is nothing to
// switch. Otherwise the touch and timer callbacks hold `this`, so the object has to live as long
// as the layer can still call them.
void FloorHints::build(bool on, std::function<bool()> floorBusy) {
    on_ = on;
    if (!on) return;
    busy_ = std::move(floorBusy);
    layer_ = pf::Node::create();
    layer_->setName("guidanceLayer");
    floor_.addChild(layer_, HINT_Z);
    ring_ = pf::Sprite::create("PlayingScene/hints/ring.png");
    ring_->setName("hintRing");
    ring_->setVisible(false);
    layer_->addChild(ring_);
    hand_ = pf::Sprite::create("PlayingScene/hints/hand.png");
    hand_->setName("hintHand");
    hand_->setAnchorPoint(pf::Vec2(0.3f, 0.92f)); // the fingertip
    hand_->setVisible(false);
    layer_->addChild(hand_, 1);

    // Sees every touch first and lets it go on untouched: the hint only learns that the player acts.
    auto* watch = pf::EventListenerTouchOneByOne::create();
    watch->onTouchBegan = [this](pf::Touch*, pf::Event*) {
        touched();
        return false;
    };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(watch, layer_);
    layer_->schedule([this](float) { tick(); }, TICK, HINT_KEY);
}

// The idle time starts from zero, so a hint switched on waits the full idle time before it shows.
void FloorHints::setOn(bool on) {
    if (!layer_) return;
    on_ = on;
    idle_ = 0;
    hide();
}

void FloorHints::touched() {
    idle_ = 0;
    hide();
}

// Runs ten times a second and works the step out afresh, so the hint follows the floor when a
// customer leaves or a piece changes, without being told.
void FloorHints::tick() {
    if (!on_) return;
    idle_ += TICK;
    // Half a tick of slack absorbs the rounding of many added tenths. With a limit of 5 seconds, a
    // sum of 4.9999 counts as reached, while 4.9 still waits. A busy floor hides the hint but does
    // not reset idle_, so the hint can return on the first free tick.
    if (idle_ + TICK / 2 < first_play::HINT_IDLE_SECONDS || (busy_ && busy_())) {
        if (busy_ && busy_()) hide();
        return;
    }
    pf::Vec2 from, to, ring;
    const Kind next = nextStep(from, to, ring);
    // The same step between the same points is left running. Showing it again would restart its
    // animation at each tick and the hand would never get along its path.
    if (next == shown_ && from == from_ && to == to_) return;
    hide();
    if (next != Kind::None) show(next, from, to, ring);
}

// A node's position is in its parent's space, and the pieces hang under different parents. Going
// through world space makes them comparable; the node must have a parent.
pf::Vec2 FloorHints::onFloor(const pf::Node* node) const {
    return floor_.convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// Follows the order of building: cone, scoop, toppings by family, serving. The first thing missing
// decides the step. `ring` is left unset for Scoop and Topping, which show no ring, and None
// leaves all three points as they came.
FloorHints::Kind FloorHints::nextStep(pf::Vec2& from, pf::Vec2& to, pf::Vec2& ring) const {
    const Cone* order = nullptr;
    const pf::Node* bubble = nullptr;
    // The lowest slot with a settled order wins. If the bubble in slot 1 is still moving, slot 2
    // is looked at instead.
    for (int slot = 1; slot <= 3 && !order; ++slot) order = waitingOrder(customers_.customer(slot), &bubble);
    if (!order) return Kind::None;

    const Cone* cone = nullptr;
    pf::Array* table = cones_.coneArr();
    // The first fitting cone in table order is taken, however far it is built.
    for (size_t i = 0; table && i < table->count() && !cone; ++i) {
        const auto* candidate = table->at<Cone>(i);
        if (onItsWay(candidate, order)) cone = candidate;
    }
    if (!cone) {
        // The shape's number is the last character of its name: "shape2" gives '2' - '0' = 2. This
        // needs a name that is not empty and ends in a single digit.
        const pf::ui::Button* button = cones_.coneButton(order->shapeName.back() - '0');
        if (!button) return Kind::None;
        from = to = ring = onFloor(button);
        return Kind::Cone;
    }
    // Toppings are not looked at until the scoop is on. If the order has no scoop or no tub
    // carries its flavour, there is no hint at all.
    if (!cone->hasScoop) {
        const auto* wanted = static_cast<const Scoop*>(order->getChildByTag(SCOOP_TAG));
        pf::Array* tubs = tubs_.btnScoopArr();
        for (size_t i = 0; wanted && tubs && i < tubs->count(); ++i) {
            const auto* tub = tubs->at<BtnScoop>(i);
            if (tub->scoopName != wanted->scoopName) continue;
            from = onFloor(tub);
            to = onFloor(cone);
            return Kind::Scoop;
        }
        return Kind::None;
    }
    for (int f = shop_floor::BOTTLES; f <= shop_floor::WAFER; ++f) {
        const Ingredient* wanted = toppingOf(order, f);
        // A topping already on the cone needs no second look at its name, because onItsWay has
        // turned away cones whose toppings differ from the order.
        if (!wanted || toppingOf(cone, f)) continue;
        pf::Array* shelf = toppings_.familyArr(f);
        for (size_t i = 0; shelf && i < shelf->count(); ++i) {
            const auto* item = shelf->at<Ingredient>(i);
            if (item->ingredientName != wanted->ingredientName) continue;
            if (!item->isVisible()) break; // another family is on the table: its button first
            // The topping hangs above the finger: the finger stops under the scoop by half a topping.
            const pf::Node* scoop = cone->getChildByTag(SCOOP_TAG);
            from = onFloor(item);
            // With a topping 40 high and the scoop at y 200, the finger's path ends at y 180.
            to = onFloor(scoop) - pf::Vec2(0, wanted->getContentSize().height / 2);
            return Kind::Topping;
        }
        // Reached when the wanted topping is hidden or is not found on the shelf. A tap has no
        // path, so from, to and ring are the same point.
        const pf::ui::Button* family = toppings_.familyButton(f);
        if (!family) return Kind::None;
        from = to = ring = onFloor(family);
        return Kind::Family;
    }
    // The cone rides above the finger: the finger stops under the bubble's centre by as much.
    from = onFloor(cone);
    ring = onFloor(bubble);
    // With a cone 160 high and a grip of 30, the finger ends 80 - 30 = 50 below the bubble's
    // centre.
    to = ring - pf::Vec2(0, cone->getContentSize().height / 2 - DragController::CONE_GRIP);
    return Kind::Serve;
}

// Call hide first, as tick does: the endless actions of an earlier hint would otherwise run on
// beside the new ones. `kind` must not be None, since hide takes None to mean that nothing is
// showing.
void FloorHints::show(Kind kind, const pf::Vec2& from, const pf::Vec2& to, const pf::Vec2& ring) {
    shown_ = kind;
    from_ = from;
    to_ = to;
    first_play::noteShown(std::string("hint:") + kindName(kind));
    // A tap gets the ring alone, a scoop or topping drag the hand alone, and serving gets both.
    const bool ringOnly = kind == Kind::Cone || kind == Kind::Family;
    if (ringOnly || kind == Kind::Serve) {
        const float scale = kind == Kind::Serve ? BUBBLE_RING_SCALE : RING_SCALE;
        ring_->setPosition(ring);
        ring_->setScale(scale);
        ring_->setVisible(true);
        // Calm motion: the ring stands still at its size.
        const float high = calmMotion() ? scale : scale * 1.12f, low = calmMotion() ? scale : scale * 0.92f;
        // Round the bubble the ring swings between 1.7 * 1.12 = 1.904 and 1.7 * 0.92 = 1.564. In
        // calm motion both ends are equal, so the action runs without visible change.
        ring_->runAction(pf::RepeatForever::create(
            pf::Sequence::create(pf::ScaleTo::create(0.45f, high), pf::ScaleTo::create(0.45f, low))));
    }
    if (!ringOnly) {
        hand_->setPosition(from);
        hand_->setOpacity(255);
        hand_->setVisible(true);
        // One round takes 1.75 seconds: 1 to drag, 0.5 at the target, a jump back in no time, and
        // 0.25 at the start.
        hand_->runAction(pf::RepeatForever::create(
            pf::Sequence::create(pf::MoveTo::create(DRAG_SECONDS, to), pf::DelayTime::create(DRAG_REST),
                                 pf::MoveTo::create(0, from), pf::DelayTime::create(DRAG_REST / 2))));
    }
}

// Cheap to call at each touch, as it returns at once when nothing shows. The actions repeat for
// ever, so hiding the pictures alone would leave them running.
void FloorHints::hide() {
    if (shown_ == Kind::None) return;
    shown_ = Kind::None;
    ring_->stopAllActions();
    ring_->setVisible(false);
    hand_->stopAllActions();
    hand_->setVisible(false);
}
