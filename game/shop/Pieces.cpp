// The game pieces: cones, scoops, scoop tubs, toppings and store buttons, made from picture files.
#include "base/DumpFields.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"

namespace {

// A piece of class T from a picture file; null (and the piece destroyed) when the file cannot be loaded.
template<class T>
T* pieceFromFile(const std::string& path) {
    // On success the piece goes to the autorelease pool, so the caller must add it to a parent or
    // retain it to keep it. On failure nothing else refers to it yet, and it is deleted directly.
    T* piece = new T();
    if (piece->initWithFile(path)) {
        piece->autorelease();
        return piece;
    }
    delete piece;
    return nullptr;
}

} // namespace

// Despite the name, these four take the path of a picture file and give null when it cannot be
// loaded.
Cone* Cone::createWithSpriteFrameName(const std::string& path) { return pieceFromFile<Cone>(path); }
Scoop* Scoop::createWithSpriteFrameName(const std::string& path) { return pieceFromFile<Scoop>(path); }
BtnScoop* BtnScoop::createWithSpriteFrameName(const std::string& path) { return pieceFromFile<BtnScoop>(path); }
Ingredient* Ingredient::createWithSpriteFrameName(const std::string& path) { return pieceFromFile<Ingredient>(path); }

// The scoop's picture is worked out from the path of the tub's own texture, so a tub's picture
// decides which scoop it gives. That cone picture must exist, as the new scoop is used straight
// away.
Scoop* Scoop::ofTub(const BtnScoop* tub) {
    Scoop* scoop = createWithSpriteFrameName(floor_layout::conePicture(tub->getTexture()->getPath()));
    scoop->setPosition(floor_layout::SCOOP_SPOT.position);
    scoop->setTag(floor_layout::SCOOP_SPOT.tag);
    scoop->scoopName = tub->scoopName;
    return scoop;
}

// Works like Scoop::ofTub, but the spot and tag depend on the family, which indexes
// TOPPING_ON_CONE and must lie within that table. The lock state is not copied: the copy keeps
// isUnlocked false even when the table topping is unlocked.
Ingredient* Ingredient::onConeCopy(const Ingredient* source, int family) {
    Ingredient* item = createWithSpriteFrameName(floor_layout::conePicture(source->getTexture()->getPath()));
    const floor_layout::ItemSpot& spot = floor_layout::TOPPING_ON_CONE[size_t(family)];
    item->setPosition(spot.position);
    item->setTag(spot.tag);
    item->ingredientName = source->ingredientName;
    return item;
}

// A button is set up through init() with its own arguments, so it cannot go through
// pieceFromFile(), but ownership is the same: autoreleased on success, deleted with a null result
// on failure. LOCAL makes the path a picture file rather than a sprite frame name.
CustomButton* CustomButton::create(const std::string& path) {
    auto* button = new CustomButton();
    if (button->init(path, "", "", TextureResType::LOCAL)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

// The keys are written out as strings, so renaming a member does not change the dump, and a new
// member shows up only once it gets a line here.
void Cone::dumpFields(pf::DumpFields& fields) const {
    fields.set("hasScoop", hasScoop);
    fields.set("shapeName", shapeName);
    fields.set("placeName", placeName);
    fields.set("hasBottle", hasBottle);
    fields.set("hasFruit", hasFruit);
    fields.set("hasJelly", hasJelly);
    fields.set("hasSprinkles", hasSprinkles);
    fields.set("hasWafer", hasWafer);
}

void Scoop::dumpFields(pf::DumpFields& fields) const { fields.set("scoopName", scoopName); }

void BtnScoop::dumpFields(pf::DumpFields& fields) const {
    fields.set("isUnlocked", isUnlocked);
    fields.set("scoopName", scoopName);
}

// A topping made by onConeCopy() shows isUnlocked as false here, whatever its table topping says.
void Ingredient::dumpFields(pf::DumpFields& fields) const {
    fields.set("isUnlocked", isUnlocked);
    fields.set("ingredientName", ingredientName);
}

void CustomButton::dumpFields(pf::DumpFields& fields) const {
    fields.set("price", price);
    fields.set("isPurchased", isPurchased);
}
