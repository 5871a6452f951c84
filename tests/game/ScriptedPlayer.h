// A small scripted player: reads each waiting customer's order from the play scene and builds and serves it through touches only.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "base/Geometry.h"

namespace pf {
class Harness;
class Node;
}
class Cone;
class PlayingScene;

class ScriptedPlayer {
public:
    // Topping families in the order of the topping table.
    enum Family { BOTTLES = 0, FRUIT, JELLY, SPRINKLES, WAFER };

    // What a customer wants, as read from the order cone in its bubble.
    struct Order {
        int shape = 1;                       // 1..3
        std::string scoop;                   // "btnScoop1".."btnScoop12"
        std::array<std::string, 5> toppings; // by family; empty where none is wanted
    };

    explicit ScriptedPlayer(pf::Harness& harness);

    // The play scene running now (also while a transition brings it in); null when there is none.
    PlayingScene* scene() const;

    // A customer stands at the counter with its bubble fully open and can be served.
    bool isWaiting(int slot) const;
    // The order of the customer in the slot (waiting or walking in); nothing when the slot is empty or served.
    std::optional<Order> readOrder(int slot) const;

    // Taps the cone button of `shape` and waits for the cone to pop up. The new cone, or null when
    // no place took it.
    Cone* placeCone(int shape);
    // Drags a scoop of the flavour from its tub onto the cone and lets go. False when the tub cannot be used.
    bool addScoop(Cone* cone, const std::string& scoopName);
    // Shows the family on the topping table (if needed), drags the topping onto the cone's scoop and lets go.
    bool addTopping(Cone* cone, int family, const std::string& ingredientName);
    // Picks up the cone and holds it over the slot's bubble; the finger stays down.
    void holdConeOver(Cone* cone, int slot);
    // Picks up the cone and moves it onto the dustbin lid, then lifts the finger.
    void binCone(Cone* cone);
    // Lifts the finger where it is.
    void release();
    // Puts a new cone of the order's shape on the table and builds the order on it. The cone, or
    // null when it could not be placed; `complete` tells whether every item went on.
    Cone* buildOrder(const Order& order, bool* complete = nullptr);
    // Builds the slot's order on a new cone and hands it over. True when the customer was served.
    bool serveOrder(int slot);
    // Serves waiting customers until the level is over or `maxSeconds` have passed; true when it was won.
    bool playLevel(float maxSeconds = 900);

    // Where a node's centre is on screen (design points).
    static pf::Vec2 screenCentre(const pf::Node* node);

private:
    void dragTo(const pf::Vec2& from, const pf::Vec2& to);
    pf::Harness& harness_;
    pf::Vec2 finger_;
};
