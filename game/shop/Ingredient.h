// A topping: one of the six of a family on the topping table, or its copy on a cone or in an order.
#pragma once
#include <string>

#include "scene/Sprite.h"

class Ingredient : public pf::Sprite {
public:
    // A topping from the picture file at `path` (not from the frame cache); null when it cannot be loaded.
    static Ingredient* createWithSpriteFrameName(const std::string& path);
    // A copy of the table topping `source` of the family (a shop_floor::Family) as it looks on a cone,
    // tagged and placed at the family's spot on a cone.
    static Ingredient* onConeCopy(const Ingredient* source, int family);
    Ingredient() = default;
    ~Ingredient() override = default;

    const char* getDumpClassName() const override { return "Ingredient"; }
    void dumpFields(pf::DumpFields& fields) const override;

    bool isUnlocked = false;
    std::string ingredientName; // "btnBottle1" .. "btnWafer6"
};
