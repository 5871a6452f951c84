// A cone: built by the player on the table, or wanted by a customer inside the order bubble.
#pragma once
#include <string>

#include "scene/Sprite.h"

class Cone : public pf::Sprite {
public:
    // A cone from the picture file at `path` (not from the frame cache); null when it cannot be loaded.
    static Cone* createWithSpriteFrameName(const std::string& path);
    Cone() = default;
    ~Cone() override = default;

    const char* getDumpClassName() const override { return "Cone"; }
    void dumpFields(pf::DumpFields& fields) const override;

    bool hasScoop = false;
    std::string shapeName; // "shape1" .. "shape3"
    std::string placeName; // "place1" .. "place4" for a cone on the table
    bool hasBottle = false;
    bool hasFruit = false;
    bool hasJelly = false;
    bool hasSprinkles = false;
    bool hasWafer = false;
};
