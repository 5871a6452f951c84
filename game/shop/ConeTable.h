// The cone table: the three cone buttons, the four cone places and the cones standing on them.
#pragma once
#include <array>

#include "base/Array.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "ui/Widget.h"

namespace pf {
class Node;
class Sprite;
namespace ui {
class Button;
}
}
class Cone;
class Ingredient;
class Scoop;

// The occupancy of the table's four cone places (true = the place is empty).
struct ConePlace {
    bool isPlace1Free = false;
    bool isPlace2Free = false;
    bool isPlace3Free = false;
    bool isPlace4Free = false;
};

class ConeTable {
public:
    // The cones stand on `floor`.
    explicit ConeTable(pf::Node& floor) : floor_(floor) {}
    ConeTable(const ConeTable&) = delete;
    ConeTable& operator=(const ConeTable&) = delete;

    // The three cone buttons on table layer 2; a shape the level withholds is disabled.
    void buildButtons(pf::Sprite* table2);
    // The locks of the places the level withholds; every place starts free.
    void buildPlaces();
    // The list of the cones on the table starts empty.
    void buildConeList();
    // A cone button's touch: a new cone of its shape pops up on the first free usable place.
    void btnConeCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);
    // A new cone of shape 1..3 on the first free place the level offers; null when none is free.
    Cone* placeCone(int shape);

    // The visible cone on the table under p (floor coordinates); null when none is.
    Cone* coneUnder(const pf::Vec2& p) const;
    // Whether a cone can take one more topping of the family (a shop_floor::Family): a scoop first,
    // then one of each kind, and only one of jelly, sprinkles and wafer.
    static bool canTake(const Cone* cone, int family);
    // The scoop (held on the floor) settles on the cone with a little pop.
    void putScoop(Cone* cone, Scoop* scoop);
    // A copy of the table topping `source` of the family goes on the cone: a sauce is poured over the
    // scoop, the others pop up at their spot.
    void putTopping(Cone* cone, int family, const Ingredient* source);
    // The cone glides back to its own place and rests there.
    void sendHome(Cone* cone);
    // The cone leaves the table for good (served or binned): its place is free again.
    void takeAway(Cone* cone);

    pf::Array* coneArr() const { return coneArr_; }
    const ConePlace& conePlace() const { return conePlace_; }
    // The cone button of shape 1..3.
    pf::ui::Button* coneButton(int shape) const { return buttons_[size_t(shape - 1)]; }

private:
    void setPlaceFree(int place, bool free);

    pf::Node& floor_;
    std::array<pf::ui::Button*, 3> buttons_{};
    ConePlace conePlace_;
    pf::RefPtr<pf::Array> coneArr_;
};
