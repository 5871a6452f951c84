// Tap to place: the drag picks a tapped piece up; it waits lit until a tap on a target drops it there,
// a tap on it puts it down, or a tap on another piece takes that one instead.
#include "shop/TapToPlace.h"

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
#include "common/AssistOptions.h"

namespace {
bool enabled() { return assist::isOn(assist::Option::TapToPlace); }

// The node's box in `space`'s coordinates (the floor's).
pf::Rect boxIn(const pf::Node& space, const pf::Node* node) {
    const pf::Size& size = node->getContentSize();
    const pf::Rect world = node->getNodeToWorldTransform().applyToRect(pf::Rect(0, 0, size.width, size.height));
    const pf::Vec2 low = space.convertToNodeSpace(world.origin);
    const pf::Vec2 high = space.convertToNodeSpace(pf::Vec2(world.getMaxX(), world.getMaxY()));
    return pf::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

pf::Vec2 centreIn(const pf::Node& space, const pf::Node* node) {
    const pf::Rect box = boxIn(space, node);
    return pf::Vec2(box.getMidX(), box.getMidY());
}
} // namespace

pf::Node* TapToPlace::heldByDrag(Kind& kind) const {
    if (Scoop* scoop = drag_.draggedScoop()) {
        kind = Kind::Scoop;
        return scoop;
    }
    for (int f = shop_floor::BOTTLES; f <= shop_floor::WAFER; ++f) {
        if (Ingredient* topping = drag_.draggedTopping(f)) {
            kind = Kind::Topping;
            return topping;
        }
    }
    if (Cone* cone = drag_.draggedCone()) {
        kind = Kind::Cone;
        return cone;
    }
    return nullptr;
}

bool TapToPlace::touchBegan(const pf::Vec2& p) {
    start_ = p;
    moved_ = false;
    picked_ = false;
    forHeld_ = false;
    if (!held_) return false;
    // Another piece under the finger: the held one is put down and the drag picks the other up.
    if (!onHeldPiece(p) && onAnotherPiece(p)) {
        unlight();
        held_ = nullptr;
        drag_.touchCancelled();
        return false;
    }
    forHeld_ = true;
    return true;
}

void TapToPlace::dragBegan(const pf::Vec2& p) {
    if (!enabled()) return;
    Kind kind;
    pf::Node* piece = heldByDrag(kind);
    picked_ = piece != nullptr;
    if (picked_) grip_ = piece->getPosition() - p;
}

bool TapToPlace::touchMoved(const pf::Vec2& p) {
    if (p.distance(start_) > TAP_SLOP) moved_ = true;
    return forHeld_;
}

bool TapToPlace::touchEnded(const pf::Vec2& p) {
    if (p.distance(start_) > TAP_SLOP) moved_ = true;
    if (forHeld_) {
        forHeld_ = false;
        if (moved_) return true; // a swipe is no tap: the piece waits on
        pf::Vec2 where;
        if (onHeldPiece(p)) {
            unlight();
            held_ = nullptr;
            drag_.touchCancelled();
        } else if (targetFor(p, where)) {
            // The drag carries the piece there and lets go: it lands, is served or turned away, or is binned.
            unlight();
            held_ = nullptr;
            drag_.touchMoved(fingerFor(where));
            drag_.touchEnded();
        }
        return true;
    }
    if (!enabled() || !picked_ || moved_) return false;
    picked_ = false;
    hold();
    return true;
}

bool TapToPlace::touchCancelled() {
    const bool kept = forHeld_;
    forHeld_ = false;
    picked_ = false;
    return kept;
}

void TapToPlace::hold() {
    held_ = heldByDrag(heldKind_);
    if (!held_) return;
    if (heldKind_ == Kind::Cone) {
        // A cone waits on its own place, not where the finger took it.
        auto* cone = static_cast<Cone*>(held_);
        const int place = floor_layout::placeNumber(cone->placeName);
        if (place > 0) cone->setPosition(floor_layout::PLACES[size_t(place - 1)].conePosition);
    }
    heldAt_ = held_->getPosition();
    heldScale_ = held_->getScaleX();
    held_->setScale(heldScale_ * HELD_SCALE);
}

void TapToPlace::unlight() {
    if (held_) held_->setScale(heldScale_);
}

bool TapToPlace::onHeldPiece(const pf::Vec2& p) const {
    if (!held_) return false;
    if (boxIn(floor_, held_).containsPoint(p)) return true;
    if (heldKind_ == Kind::Scoop) {
        const BtnScoop* tub = tubs_.tubUnder(p, true);
        return tub && tub->scoopName == static_cast<const Scoop*>(held_)->scoopName;
    }
    return false;
}

bool TapToPlace::onAnotherPiece(const pf::Vec2& p) const {
    if (tubs_.tubUnder(p, true)) return true;
    for (int f = shop_floor::BOTTLES; f <= shop_floor::WAFER; ++f)
        if (toppings_.toppingUnder(f, p, true)) return true;
    // A cone is a target for a held scoop or topping, and another piece only for a held cone.
    return heldKind_ == Kind::Cone && cones_.coneUnder(p);
}

bool TapToPlace::targetFor(const pf::Vec2& p, pf::Vec2& where) const {
    if (heldKind_ == Kind::Scoop || heldKind_ == Kind::Topping) {
        Cone* cone = cones_.coneUnder(p);
        if (!cone) return false;
        // A scoop goes to the cone's middle, a topping onto the cone's scoop.
        const pf::Node* scoop = cone->getChildByTag(floor_layout::SCOOP_TAG);
        where = heldKind_ == Kind::Topping && scoop ? centreIn(floor_, scoop) : centreIn(floor_, cone);
        return true;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        pf::Sprite* customer = customers_.customer(slot);
        if (!CustomerSlots::isUnserved(customer)) continue;
        const pf::Node* bubble = customer->getChildByName("grid");
        if (boxIn(floor_, customer).containsPoint(p) || (bubble && boxIn(floor_, bubble).containsPoint(p))) {
            where = centreIn(floor_, bubble ? bubble : customer);
            return true;
        }
    }
    if (const pf::Sprite* bin = drag_.dustBin()) {
        const pf::Node* lid = bin->getChildByName("dustBinCap");
        if (boxIn(floor_, bin).containsPoint(p) || (lid && boxIn(floor_, lid).containsPoint(p))) {
            where = centreIn(floor_, lid ? lid : bin);
            return true;
        }
    }
    return false;
}
