// Tap to place: a piece tapped is picked up and lit, and the next tap puts it where it goes, through the drag's own drop.
#pragma once
#include "base/Geometry.h"

namespace pf {
class Node;
}
class ConeTable;
class CustomerSlots;
class DragController;
class ScoopTubs;
class ToppingTable;

class TapToPlace {
public:
    // How far a finger may wander and still tap, in design points; how much larger a held piece is drawn.
    static constexpr float TAP_SLOP = 12;
    static constexpr float HELD_SCALE = 1.12f;

    TapToPlace(pf::Node& floor, DragController& drag, const ScoopTubs& tubs, const ToppingTable& toppings,
               const ConeTable& cones, const CustomerSlots& customers)
        : floor_(floor), drag_(drag), tubs_(tubs), toppings_(toppings), cones_(cones), customers_(customers) {}
    TapToPlace(const TapToPlace&) = delete;
    TapToPlace& operator=(const TapToPlace&) = delete;

    // The floor's touches, in floor coordinates, around the drag's. touchBegan comes before the drag
    // sees the touch: true when the touch is the held piece's (the drag then sees none of it).
    // dragBegan comes right after the drag took a touch's beginning. touchMoved, touchEnded and
    // touchCancelled answer true when they kept the touch from the drag.
    bool touchBegan(const pf::Vec2& p);
    void dragBegan(const pf::Vec2& p);
    bool touchMoved(const pf::Vec2& p);
    bool touchEnded(const pf::Vec2& p);
    bool touchCancelled();

    // A piece picked up by a tap waits, lit, for the tap that puts it in place.
    bool isHolding() const { return held_ != nullptr; }
    const pf::Node* held() const { return held_; }

private:
    enum class Kind { Scoop, Topping, Cone };
    // The piece the drag holds now, and what kind it is; null when it holds nothing.
    pf::Node* heldByDrag(Kind& kind) const;
    // The held piece, lit, waits where it was picked up.
    void hold();
    // The held piece is no longer lit, and the drag holds it as it did when it was picked up.
    void unlight();
    // Where the finger would have to be for the held piece to stand at `where` (floor coordinates).
    pf::Vec2 fingerFor(const pf::Vec2& where) const { return where - grip_; }
    // The place on the floor a tap at `p` puts the held piece, if any: a cone (a scoop or a topping),
    // the order bubble or the customer, or the dustbin (a cone).
    bool targetFor(const pf::Vec2& p, pf::Vec2& where) const;
    // A tap on the held piece itself, or for a scoop on the tub it came from.
    bool onHeldPiece(const pf::Vec2& p) const;
    // Another piece the drag would pick up at `p`.
    bool onAnotherPiece(const pf::Vec2& p) const;

    pf::Node& floor_;
    DragController& drag_;
    const ScoopTubs& tubs_;
    const ToppingTable& toppings_;
    const ConeTable& cones_;
    const CustomerSlots& customers_;

    pf::Node* held_ = nullptr; // the piece held by a tap (the drag's own), or null
    Kind heldKind_ = Kind::Scoop;
    pf::Vec2 heldAt_;      // where the held piece stood when it was picked up
    float heldScale_ = 1;  // its scale then
    pf::Vec2 grip_;        // the held piece's place less the finger's, as the drag keeps it
    pf::Vec2 start_;       // where this touch began
    bool moved_ = false;   // this touch has wandered beyond a tap
    bool picked_ = false;  // this touch picked up a piece
    bool forHeld_ = false; // this touch is a tap for the held piece
};
