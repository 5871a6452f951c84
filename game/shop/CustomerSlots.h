// The three counter slots: customers walking in, their looks and idle animations, and the orders they draw.
#pragma once
#include <array>
#include <functional>

namespace pf {
class Node;
class Sprite;
}
class Cone;
class Ingredient;
class Scoop;
class ScoopTubs;
class ToppingTable;

class CustomerSlots {
public:
    // Customers stand on `floor` and draw their orders from what the tubs and the topping table offer;
    // `servedSoFar` tells how many customers of the level have been served.
    CustomerSlots(pf::Node& floor, const ScoopTubs& tubs, const ToppingTable& toppings,
                  std::function<int()> servedSoFar)
        : floor_(floor), tubs_(tubs), toppings_(toppings), servedSoFar_(std::move(servedSoFar)) {}
    CustomerSlots(const CustomerSlots&) = delete;
    CustomerSlots& operator=(const CustomerSlots&) = delete;

    // A new customer walks into slot 1..3 (the served one standing there leaves); its order bubble
    // pops up once it has reached the counter.
    void sendToSlot(int slot);
    // The order bubble of the customer in the slot pops up.
    void popUpDemand(int slot);
    // Called when a customer's bubble folds up before it pops.
    void onBubbleFolds(std::function<void(pf::Sprite*)> hook) { bubbleFolds_ = std::move(hook); }

    // A new customer for the slot: a look drawn from the ten, its idle animations, and its order folded
    // in its bubble. Not yet on its way.
    pf::Sprite* createCustomer(int slot);
    // An order: a cone of an offered shape with a scoop and up to three toppings the level offers.
    Cone* getRandomDemand();
    Cone* getRandomCone();
    Scoop* getRandomScoop();
    // A copy, as on a cone, of a usable topping of the family.
    Ingredient* getRandomTopping(int family);

    // The customer standing in slot 1..3 (null before the first one).
    pf::Sprite* customer(int slot) const { return customers_[size_t(slot - 1)]; }
    // The slot (1..3) of a customer; 0 for none of them.
    int slotOf(const pf::Sprite* customer) const;
    // A customer who has not been served yet (walking in or waiting).
    static bool isUnserved(const pf::Sprite* customer);

private:
    pf::Node& floor_;
    const ScoopTubs& tubs_;
    const ToppingTable& toppings_;
    std::function<int()> servedSoFar_;
    std::function<void(pf::Sprite*)> bubbleFolds_;
    std::array<pf::Sprite*, 3> customers_{};
};
