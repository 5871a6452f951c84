// The busy level-45 floor for drawing and allocation tests: three customers, four cones (two with
// a scoop), and a scoop held over the cones, lighting one and letting it go again on every move.
#pragma once
#include "base/Geometry.h"
#include "core/Harness.h"

class PlayingScene;
namespace pf {
class Node;
}

class BusyFloor {
public:
    // Sets the floor up on the director (the clock never runs out); draws through whatever
    // renderer the director has.
    BusyFloor();
    // One frame with the held scoop moved onto the middle cone or off it, in turn.
    void step();
    PlayingScene* scene() const { return scene_; }
    pf::Harness& harness() { return harness_; }

private:
    void tap(const pf::Node* node);
    void scoopOnto(int cone, int tub);

    pf::Harness harness_;
    PlayingScene* scene_ = nullptr;
    pf::Vec2 over_, between_;
    bool lit_ = false;
};
