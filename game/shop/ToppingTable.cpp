// The topping stations: five family buttons and the six toppings of each family on the topping table.
#include "shop/ToppingTable.h"

#include <array>
#include <cstdio>
#include <string>

#include "base/Array.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "services/SettingsStore.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/PieceList.h"
#include "ui/Button.h"

using namespace floor_layout;
using namespace shop_floor;

namespace {

// Sets up the topping stations from one constant table with a row for each family, and switches
// which family is on view. buildButtons makes the five buttons and disables those the level
// withholds; buildFamily makes six toppings, locks the sold ones not yet bought, and keeps them in
// the family's list. A button's touch hides the toppings of all the lists and shows its own. That
// touch walks all five lists, so buildFamily must have run for each family before a button can be
// used.
struct SoldSlot {
    int slot = 0; // 0: no more sold slots
    // Serves both as the key of the stored purchase flag and as the topping's node name.
    const char* purchaseKey = nullptr;
    // Where the lock picture sits, in the coordinates of the topping it hangs on.
    pf::Vec2 lockOffset;
};

// What sets one family apart from the others; a row is found by using the family number as the
// index.
struct FamilyInfo {
    const char* folder = nullptr;     // "PlayingScene/scene1/<folder>/..."
    const char* namePrefix = nullptr; // ingredientName = prefix + slot number
    // Measured in the table layer that onTable2 selects, so changing the layer changes where the
    // same numbers land.
    pf::Vec2 buttonPosition;
    bool onTable2 = false; // parent: table layer 2, else table layer 3
    // The slots that must be bought; a slot not listed here is usable from the start.
    std::array<SoldSlot, 3> sold;
};

// The rows must stay in the order of the family numbers from BOTTLES to WAFER, since both build
// methods index by them. In the first row slots 1, 3 and 6 are sold, so bottles 2, 4 and 5 are
// free.
constexpr std::array<FamilyInfo, 5> FAMILIES{{
    {"bottles",
     "btnBottle",
     {704.9442f, 66.8949f},
     true,
     {{{1, "btnStore12", {23.6231f, 30.9491f}},
       {3, "btnStore10", {23.6231f, 30.9491f}},
       {6, "btnStore11", {23.6231f, 30.9491f}}}}},
    {"fruit",
     "btnFruit",
     {828.1219f, 66.8949f},
     true,
     {{{3, "btnStore21", {29.5288f, 24.9590f}},
       {5, "btnStore19", {38.8095f, 32.9458f}},
       {6, "btnStore20", {37.1220f, 38.9360f}}}}},
    {"jelly",
     "btnJelly",
     {643.3555f, 23.9655f},
     false,
     {{{4, "btnStore16", {38.8094f, 29.9507f}},
       {5, "btnStore18", {37.9658f, 35.9409f}},
       {6, "btnStore17", {35.4346f, 28.9524f}}}}},
    {"sprinkles",
     "btnSprinkle",
     {768.2203f, 24.9639f},
     false,
     {{{4, "btnStore13", {39.6530f, 28.9524f}},
       {5, "btnStore15", {28.6851f, 30.9491f}},
       {6, "btnStore14", {33.7474f, 26.9556f}}}}},
    {"wafer",
     "btnWafer",
     {893.0855f, 23.9655f},
     false,
     {{{4, "btnStore24", {43.0278f, 31.9474f}},
       {5, "btnStore23", {32.9036f, 28.9524f}},
       {6, "btnStore22", {33.7473f, 37.9376f}}}}},
}};

// Gives the sale entry of a slot, or null when the slot is free. Slots are asked for as 1 to 6, so
// an entry left at slot 0 can't match.
const SoldSlot* soldSlot(const FamilyInfo& family, int slot) {
    for (const SoldSlot& sold : family.sold)
        if (sold.slot == slot) return &sold;
    return nullptr;
}

} // namespace

// The answer comes from the flags of the chosen level, so levelInfo must be set before a family
// other than the bottles is asked about. The bottles have no flag here and fall to the default,
// which makes them available in every level.
bool shop_floor::levelOffersFamily(int family) {
    LevelInfo* info = SelectionScene::levelInfo;
    switch (family) {
    case FRUIT: return info->getIsBtnFruitUnlock() != 0;
    case JELLY: return info->getIsBtnJellyUnlock() != 0;
    case SPRINKLES: return info->getIsBtnSprinklesUnlock() != 0;
    case WAFER: return info->getIsBtnWaferUnlock() != 0;
    default: return true;
    }
}

void ToppingTable::buildButtons(pf::Sprite* table2, pf::Sprite* table3) {
    // The longest path, the selector of the sprinkles, takes 42 characters and its end mark. A
    // longer folder name must still fit, as snprintf would cut the path and name a picture that
    // doesn't exist.
    char normal[64], pressed[64], locked[64];
    for (int f = BOTTLES; f <= WAFER; ++f) {
        const FamilyInfo& family = FAMILIES[size_t(f)];
        std::snprintf(normal, sizeof normal, "PlayingScene/scene1/%s/button.png", family.folder);
        std::snprintf(pressed, sizeof pressed, "PlayingScene/scene1/%s/selector.png", family.folder);
        std::snprintf(locked, sizeof locked, "PlayingScene/scene1/%s/lock.png", family.folder);
        pf::ui::Button* button = pf::ui::Button::create(normal);
        button->loadTexturePressed(pressed);
        button->loadTextureDisabled(locked);
        button->setPosition(family.buttonPosition);
        // The listener holds a bare pointer to this table, so the table must outlive the touches
        // its buttons can receive.
        button->addTouchEventListener(
            [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnIngredientCallBack(sender, type); });
        (family.onTable2 ? table2 : table3)->addChild(button, 6);
        // A disabled button stays in its place and shows the lock picture loaded above.
        if (!levelOffersFamily(f)) button->setEnabled(false);
        buttons_[size_t(f)] = button;

        // The decoration of the family buttons comes between the fruit and the jelly button.
        if (f == FRUIT) {
            pf::Sprite* icon = pf::Sprite::create("PlayingScene/scene1/icon.png");
            icon->setPosition(551.3938f, 16.9769f);
            table3->addChild(icon, 6);
        }
    }
}

void ToppingTable::buildFamily(int f) {
    const FamilyInfo& family = FAMILIES[size_t(f)];
    pf::Array* list = pf::Array::create();
    // The member holds a counted reference, which keeps the new array alive after this call.
    lists_[size_t(f)] = list;
    char path[64], name[32];
    // Slots count from 1 as in the picture names, while the spots count from 0. Slot 3 of the
    // bottles loads bottles/table/3.png, is named btnBottle3, stands on spot 2 and is sold under
    // btnStore10.
    for (int slot = 1; slot <= 6; ++slot) {
        std::snprintf(path, sizeof path, "PlayingScene/scene1/%s/table/%d.png", family.folder, slot);
        std::snprintf(name, sizeof name, "%s%d", family.namePrefix, slot);
        Ingredient* topping = Ingredient::createWithSpriteFrameName(path);
        topping->setPosition(TOPPING_SPOTS[size_t(slot - 1)]);
        topping->ingredientName = name;
        const SoldSlot* sold = soldSlot(family, slot);
        if (sold) {
            topping->setName(sold->purchaseKey);
            // With no stored purchase the default of false leaves the topping locked.
            topping->isUnlocked = pf::SettingsStore::getInstance().getBoolForKey(sold->purchaseKey, false);
        } else {
            topping->isUnlocked = true;
        }
        // The table shows the bottles first.
        topping->setVisible(f == BOTTLES);
        floor_.addChild(topping, 2);
        list->addObject(topping);
        // The lock is a child of the topping, so it's hidden and shown along with it.
        if (sold && !topping->isUnlocked) {
            pf::Sprite* lock = pf::Sprite::create("PlayingScene/scene1/scoop/lockButton.png");
            lock->setPosition(sold->lockOffset);
            lock->setName("lock");
            topping->addChild(lock);
            lock->setFlippedX(true);
        }
    }
}

void ToppingTable::btnIngredientCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
    if (type == pf::ui::Widget::TouchEventType::BEGAN) {
        playEffect("sound/btnTouch.mp3");
        return;
    }
    // The switch happens on release over the button; a move or a cancelled touch changes nothing.
    if (type != pf::ui::Widget::TouchEventType::ENDED) return;
    int shown = -1;
    for (int f = BOTTLES; f <= WAFER; ++f)
        if (sender == buttons_[size_t(f)]) shown = f;
    // The topping table shows one family at a time.
    for (int f = BOTTLES; f <= WAFER; ++f)
        for (pf::Ref* item : *familyArr(f)) static_cast<Ingredient*>(item)->setVisible(false);
    // The toppings are hidden by now, so a sender that is none of the five buttons leaves the
    // table empty.
    if (shown < 0) return;
    for (pf::Ref* item : *familyArr(shown)) static_cast<Ingredient*>(item)->setVisible(true);
}

Ingredient* ToppingTable::toppingUnder(int family, const pf::Vec2& p, bool unlocked) const {
    return piece_list::pieceUnder<Ingredient>(familyArr(family), p, unlocked);
}

Ingredient* ToppingTable::randomUsable(int family) const {
    return piece_list::randomUnlocked<Ingredient>(familyArr(family));
}

// The item name doesn't tell the family, so the lists of all five are searched.
void ToppingTable::unlockSold(const std::string& itemName) {
    for (int f = BOTTLES; f <= WAFER; ++f) piece_list::unlockSold<Ingredient>(familyArr(f), itemName);
}
