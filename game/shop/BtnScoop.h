// A scoop tub on the counter: a flavour that can be used, or one still locked in the store.
#pragma once
#include <string>

#include "scene/Sprite.h"

class BtnScoop : public pf::Sprite {
public:
    // A tub from the picture file at `path` (not from the frame cache); null when it cannot be loaded.
    static BtnScoop* createWithSpriteFrameName(const std::string& path);
    BtnScoop() = default;
    ~BtnScoop() override = default;

    const char* getDumpClassName() const override { return "BtnScoop"; }
    void dumpFields(pf::DumpFields& fields) const override;

    bool isUnlocked = false;
    std::string scoopName; // "btnScoop1" .. "btnScoop12"
};
