// A scoop of ice cream, on a cone or being dragged from its tub.
#pragma once
#include <string>

#include "scene/Sprite.h"

class BtnScoop;

class Scoop : public pf::Sprite {
public:
    // A scoop from the picture file at `path` (not from the frame cache); null when it cannot be loaded.
    static Scoop* createWithSpriteFrameName(const std::string& path);
    // A scoop of the tub's flavour as it looks on a cone, tagged and placed as a cone's scoop.
    static Scoop* ofTub(const BtnScoop* tub);
    Scoop() = default;
    ~Scoop() override = default;

    const char* getDumpClassName() const override { return "Scoop"; }
    void dumpFields(pf::DumpFields& fields) const override;

    std::string scoopName; // the flavour: the name of the tub it came from
};
