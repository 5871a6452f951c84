// The topping stations: the five family buttons and the topping table, which shows one family's six toppings at a time.
#pragma once
#include <array>
#include <string>

#include "base/Array.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "shop/ShopFloor.h"
#include "ui/Widget.h"

namespace pf {
class Node;
class Sprite;
namespace ui {
class Button;
}
}
class Ingredient;

class ToppingTable {
public:
    // The toppings stand on `floor`.
    explicit ToppingTable(pf::Node& floor) : floor_(floor) {}
    ToppingTable(const ToppingTable&) = delete;
    ToppingTable& operator=(const ToppingTable&) = delete;

    // The family buttons, hung on the table layers 2 and 3; a family the level withholds is disabled.
    void buildButtons(pf::Sprite* table2, pf::Sprite* table3);
    // The six toppings of the family (a shop_floor::Family) at the spots of the table; only the
    // bottles show at first.
    void buildFamily(int family);
    // A family button's touch: the table shows that family alone.
    void btnIngredientCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);

    // The topping of the family under p (floor coordinates), shown and usable (`unlocked`) or locked.
    Ingredient* toppingUnder(int family, const pf::Vec2& p, bool unlocked) const;
    // Uniformly one usable topping of the family.
    Ingredient* randomUsable(int family) const;
    // The toppings that the store item `itemName` sells become usable.
    void unlockSold(const std::string& itemName);

    pf::Array* familyArr(int family) const { return lists_[size_t(family)]; }
    pf::ui::Button* familyButton(int family) const { return buttons_[size_t(family)]; }

private:
    pf::Node& floor_;
    std::array<pf::ui::Button*, shop_floor::FAMILY_COUNT> buttons_{};
    std::array<pf::RefPtr<pf::Array>, shop_floor::FAMILY_COUNT> lists_;
};
