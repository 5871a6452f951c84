// Serving and payment: a cone judged against a customer's order, the served customer paid and replaced.
#pragma once
#include <functional>

namespace pf {
class Node;
class Sprite;
}
class Cone;
class ConeTable;
class CustomerSlots;
class LevelClock;
class TopBar;

class Serving {
public:
    enum class Decision { Served, Rejected, Undecided };

    Serving(pf::Node& floor, ConeTable& cones, CustomerSlots& customers, TopBar& topBar, const LevelClock& clock)
        : floor_(floor), cones_(cones), customers_(customers), topBar_(topBar), clock_(clock) {}
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

    // Compares the cone with the customer's order; serves it, sends it back, or (items that do not line up
    // with the order's) neither.
    Decision checkServing(pf::Sprite* customer, Cone* cone);
    // The customer takes the cone: it leaves the table, the customer pays and, while the quota needs
    // more, the next one walks into the slot.
    void CheckPlayerStatus(pf::Sprite* customer, Cone* cone);
    // A wrong cone glides back to its place.
    void servedFailed(Cone* cone);
    // Called 0.5 s after the quota has been served.
    void onQuotaServed(std::function<void()> hook) { quotaServed_ = std::move(hook); }

private:
    pf::Node& floor_;
    ConeTable& cones_;
    CustomerSlots& customers_;
    TopBar& topBar_;
    const LevelClock& clock_;
    std::function<void()> quotaServed_;
};
