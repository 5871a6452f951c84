// The drag controller: what the finger holds on the shop floor, the target it lights, the drop, and the dustbin.
#pragma once
#include "base/Geometry.h"
#include "shop/DragInProgress.h"

namespace pf {
class Node;
class Sprite;
}
class ConeTable;
class CustomerSlots;
class Ingredient;
class ScoopTubs;
class Serving;
class ToppingTable;

class DragController {
public:
    // A dragged cone rides this far below the finger's top, so the finger holds it by the cone.
    static constexpr float CONE_GRIP = 25;
    // Scoops come from the tubs and toppings from the topping table onto the cones of the table; a
    // finished cone goes to a customer through serving.
    DragController(pf::Node& floor, const ScoopTubs& tubs, const ToppingTable& toppings, ConeTable& cones,
                   const CustomerSlots& customers, Serving& serving)
        : floor_(floor), tubs_(tubs), toppings_(toppings), cones_(cones), customers_(customers), serving_(serving) {}
    DragController(const DragController&) = delete;
    DragController& operator=(const DragController&) = delete;

    // The dustbin and its lid, in the lower left corner.
    void buildDustbin();

    // The finger, in floor coordinates: it picks up whatever usable piece is under it, carries it
    // lighting the target it would land on, and lets go over the target (or over nothing).
    void touchBegan(const pf::Vec2& p);
    void touchMoved(const pf::Vec2& p);
    void touchEnded();
    // A touch taken away: whatever is held is dropped over nothing and every lit target goes back to rest.
    void touchCancelled();
    // A customer's bubble folds up: it is no longer the target of the cone in hand.
    void forgetCustomer(const pf::Sprite* customer);

    Scoop* draggedScoop() const { return drag_.scoop; }
    // The held topping of a family (a shop_floor::Family).
    Ingredient* draggedTopping(int family) const { return drag_.toppings[size_t(family)]; }
    Cone* draggedCone() const { return drag_.cone; }
    Cone* litCone() const { return drag_.litCone; }
    pf::Sprite* litCustomer() const { return drag_.litCustomer; }
    pf::Sprite* dustBin() const { return dustBin_; }

private:
    void dropToppingOnTarget(int family);
    // The held topping of the family goes back to its spot on the topping table and leaves the hand.
    void sendToppingHome(int family);

    pf::Node& floor_;
    const ScoopTubs& tubs_;
    const ToppingTable& toppings_;
    ConeTable& cones_;
    const CustomerSlots& customers_;
    Serving& serving_;
    DragInProgress drag_;
    pf::Sprite* dustBin_ = nullptr;
};
