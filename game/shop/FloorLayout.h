// Where things stand on the shop floor and on a cone: cone shapes, cone places, topping spots, item tags.
#pragma once
#include <array>
#include <string>

#include "base/Geometry.h"

namespace floor_layout {

struct ConeShape {
    const char* shapeName = nullptr;
    const char* picture = nullptr;
    const char* normal = nullptr;
    const char* pressed = nullptr;
    const char* locked = nullptr;
    pf::Vec2 buttonPosition; // on the table layer 2
};

inline constexpr std::array<ConeShape, 3> SHAPES{{
    {"shape1",
     "PlayingScene/scene1/cone/1/1.png",
     "PlayingScene/scene1/cone/1/button.png",
     "PlayingScene/scene1/cone/1/selector.png",
     "PlayingScene/scene1/cone/1/lock.png",
     {277.5718f, 47.9212f}},
    {"shape2",
     "PlayingScene/scene1/cone/2/1.png",
     "PlayingScene/scene1/cone/2/button.png",
     "PlayingScene/scene1/cone/2/selector.png",
     "PlayingScene/scene1/cone/2/lock.png",
     {367.0020f, 45.9245f}},
    {"shape3",
     "PlayingScene/scene1/cone/3/1.png",
     "PlayingScene/scene1/cone/3/button.png",
     "PlayingScene/scene1/cone/3/selector.png",
     "PlayingScene/scene1/cone/3/lock.png",
     {457.2761f, 49.9180f}},
}};
// The top of the counter, in design points: a customer stands behind it and shows above it only.
inline constexpr float COUNTER_TOP_Y = 322;
// The front of a shape-3 cone, drawn over its scoop.
inline constexpr const char* SHAPE3_OVERLAY = "PlayingScene/scene1/cone/3/2.png";
inline constexpr pf::Vec2 SHAPE3_OVERLAY_POSITION{41.561096f, 59.93927f};
inline constexpr int SHAPE3_OVERLAY_Z = 2;

struct PlaceSpot {
    const char* name = nullptr;
    pf::Vec2 conePosition;
    pf::Vec2 lockPosition; // place 1 has no lock
};

inline constexpr std::array<PlaceSpot, 4> PLACES{{
    {"place1", {414.43668f, 164.74881f}, {0, 0}},
    {"place2", {514.83496f, 165.74716f}, {521.5845f, 195.6979f}},
    {"place3", {612.7022f, 163.75046f}, {622.8264f, 197.6946f}},
    {"place4", {716.4752f, 166.74557f}, {722.3810f, 197.6946f}},
}};

// The place (1..4) named "place1".."place4"; 0 for any other name.
inline int placeNumber(const std::string& placeName) {
    for (size_t i = 0; i < PLACES.size(); ++i)
        if (placeName == PLACES[i].name) return int(i + 1);
    return 0;
}

// The six spots of the topping table, shared by every family.
inline constexpr std::array<pf::Vec2, 6> TOPPING_SPOTS{{
    {833.18408f, 115.81441f},
    {915.86505f, 114.81606f},
    {821.37262f, 184.70114f},
    {904.89722f, 185.69948f},
    {809.56128f, 254.57959f},
    {893.92969f, 254.58615f},
}};

// Tags of the pieces on a cone and of the order cone in its bubble.
inline constexpr int ORDER_CONE_TAG = 2211;
inline constexpr int SCOOP_TAG = 1122;
inline constexpr int SAUCE_TAG = 1;
inline constexpr int FRUIT_TAG = 2;
inline constexpr int JELLY_TAG = 3;
inline constexpr int SPRINKLES_TAG = 4;
inline constexpr int WAFER_TAG = 5;

// Where an item sits on a cone, and how deep (the sauce of a built cone differs, see below).
struct ItemSpot {
    int tag = 0;
    pf::Vec2 position;
    int z = 0;
};
inline constexpr ItemSpot SCOOP_SPOT{SCOOP_TAG, {42.779358f, 122.83092f}, 1};
// Topping families in table order: bottles (sauce), fruit, jelly, sprinkles, wafer.
inline constexpr std::array<ItemSpot, 5> TOPPING_ON_CONE{{
    {SAUCE_TAG, {42.779358f, 122.83092f}, 3},
    {FRUIT_TAG, {44.466797f, 166.75868f}, 5},
    {JELLY_TAG, {52.059814f, 129.81941f}, 4},
    {SPRINKLES_TAG, {42.779358f, 122.83092f}, 4},
    {WAFER_TAG, {33.49884f, 152.7816f}, 6},
}};
// The sauce poured on a built cone hangs from its top edge over the scoop.
inline constexpr pf::Vec2 POURED_SAUCE_POSITION{46.154175f, 160.33093f};
inline constexpr pf::Vec2 POURED_SAUCE_ANCHOR{0.5f, 1.0f};

// The action that pops a new cone or an order bubble up to its full size carries this tag, so that a
// drag lighting the cone or bubble as its target can finish the pop-up at once.
inline constexpr int POP_UP_ACTION_TAG = 3344;

// The picture of a tub or table topping as it looks on a cone: the first "table" becomes "cone".
inline std::string conePicture(std::string tablePicture) {
    const size_t at = tablePicture.find("table");
    if (at != std::string::npos) tablePicture.replace(at, 5, "cone");
    return tablePicture;
}

} // namespace floor_layout
