// Hints on the floor during the first plays: when no touch has come for a few seconds and a customer
// waits, a picture points at the next useful step for that customer's order. A hint is a picture only:
// it takes no touch, moves no piece and changes no rule; the next touch takes it away.
#pragma once
#include <functional>

#include "base/Geometry.h"

namespace pf {
class Node;
class Sprite;
}

class ConeTable;
class CustomerSlots;
class ScoopTubs;
class ToppingTable;

class FloorHints {
public:
    // The next useful step: a cone from its button, a scoop or a topping onto the cone, the topping
    // family to open, or the finished cone onto the order bubble.
    enum class Kind { None, Cone, Scoop, Topping, Family, Serve };
    static const char* kindName(Kind kind);

    FloorHints(pf::Node& floor, const CustomerSlots& customers, const ConeTable& cones, const ScoopTubs& tubs,
               const ToppingTable& toppings)
        : floor_(floor), customers_(customers), cones_(cones), tubs_(tubs), toppings_(toppings) {}
    FloorHints(const FloorHints&) = delete;
    FloorHints& operator=(const FloorHints&) = delete;

    // Hints watch the floor from now on when `on` (nothing is built otherwise); `floorBusy` says when
    // the floor is not to be hinted over (a window open, a drag in progress).
    void build(bool on, std::function<bool()> floorBusy);
    // The player's hint switch: off takes the hint away and no other comes.
    void setOn(bool on);
    // Any touch on the floor: the idle time starts again and the hint goes.
    void touched();

    Kind shown() const { return shown_; }
    // Where the hint points: the thing to tap, or a drag from `from` to `to` (floor coordinates).
    const pf::Vec2& from() const { return from_; }
    const pf::Vec2& to() const { return to_; }
    pf::Node* layer() const { return layer_; }

private:
    void tick();
    // The step, where its drag starts and ends (the finger's path), and where its ring goes.
    Kind nextStep(pf::Vec2& from, pf::Vec2& to, pf::Vec2& ring) const;
    void show(Kind kind, const pf::Vec2& from, const pf::Vec2& to, const pf::Vec2& ring);
    void hide();
    pf::Vec2 onFloor(const pf::Node* node) const;

    pf::Node& floor_;
    const CustomerSlots& customers_;
    const ConeTable& cones_;
    const ScoopTubs& tubs_;
    const ToppingTable& toppings_;
    std::function<bool()> busy_;
    pf::Node* layer_ = nullptr;
    pf::Sprite* ring_ = nullptr; // round the cone button, the family button or the order bubble
    pf::Sprite* hand_ = nullptr; // showing a drag
    bool on_ = false;
    float idle_ = 0;
    Kind shown_ = Kind::None;
    pf::Vec2 from_, to_;
};
