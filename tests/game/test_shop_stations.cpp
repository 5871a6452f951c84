// The cone, scoop and topping stations: where new cones go, what a fresh store leaves locked, which family shows.
#include <string>
#include <vector>

#include "base/Array.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"
#include "ui/Button.h"

namespace {

using Stations = ShopTest;

// Only an exact path match counts, so a sound with a similar name does not. An empty list gives 0.
int countOf(const std::vector<std::string>& effects, const std::string& path) {
    int n = 0;
    for (const auto& e : effects) n += e == path ? 1 : 0;
    return n;
}

// The place number is read from the last character of the cone's placeName: a name ending in '3'
// gives 3. This holds for one-digit places only, and the name must not be empty, since back() has
// no value there.
int placeOf(const Cone* cone) { return cone->placeName.back() - '0'; }

// Reads the scene's own flag for a place. A number other than 1, 2 or 3 falls through to place 4,
// so callers must pass 1 to 4.
bool placeFree(const PlayingScene* s, int place) {
    const ConePlace& p = s->conePlace();
    return place == 1 ? p.isPlace1Free : place == 2 ? p.isPlace2Free : place == 3 ? p.isPlace3Free : p.isPlace4Free;
}

// Goes through a touch at the button's centre on the screen instead of calling a handler, so a
// disabled button gets its chance to ignore it.
void tapButton(pf::Harness& h, pf::Node* button) {
    const pf::Vec2 at = ScriptedPlayer::screenCentre(button);
    h.tap(at.x, at.y);
}

// The level flags to set and the places expected from them. Place 1 has no flag here because every
// row expects it to be on offer.
struct PlaceCase {
    bool place2 = false, place3 = false, place4 = false;
    std::vector<int> places; // where successive cones go until the table is full
};

class ConePlaces : public ShopTest, public ::testing::WithParamInterface<PlaceCase> {};

// Fills the table cone by cone, checking which place each one takes, then asks for one more. The
// length of c.places is therefore also the number of cones the table must hold.
TEST_P(ConePlaces, NewConesTakeTheFirstFreeOfferedPlaceAndAFullTableOnlyClicks) {
    const PlaceCase c = GetParam();
    // The level's record is filled first and the three flags are set after it, so the case has the
    // last word. Both come before startWithRecord(), which starts the scene from that record.
    fillLevelInfo(*SelectionScene::levelInfo, 45);
    SelectionScene::levelInfo->setIsConePlace2Unlock(c.place2);
    SelectionScene::levelInfo->setIsConePlace3Unlock(c.place3);
    SelectionScene::levelInfo->setIsConePlace4Unlock(c.place4);
    PlayingScene* s = startWithRecord();

    // A place the level withholds shows its lock picture.
    int locksShown = 0;
    // The locks are found by picture among the scene's direct children, and a hidden one does not
    // count.
    for (pf::Node* child : s->getChildren())
        if (child->getDumpPicture() == "PlayingScene/scene1/table/lock.png" && child->isVisible()) ++locksShown;
    // One lock for each withheld place out of 2, 3 and 4: the case {false, true, true} gives 3 - 0
    // - 1 - 1 = 1.
    EXPECT_EQ(locksShown, 3 - int(c.place2) - int(c.place3) - int(c.place4));

    for (size_t i = 0; i < c.places.size(); ++i) {
        // Empties the list of sounds, so the count at the end of the loop covers this cone alone.
        takeEffects();
        // The shapes run 1, 2, 3, 1 over successive cones, which shows that the place does not
        // depend on the shape.
        Cone* cone = player->placeCone(1 + int(i % 3));
        ASSERT_NE(cone, nullptr) << "cone " << i + 1;
        EXPECT_EQ(placeOf(cone), c.places[i]);
        EXPECT_FALSE(placeFree(s, c.places[i]));
        EXPECT_EQ(cone->getScale(), 1.0f) << "the cone has popped up";
        EXPECT_FALSE(cone->hasScoop || cone->hasBottle || cone->hasFruit || cone->hasJelly || cone->hasSprinkles ||
                     cone->hasWafer);
        EXPECT_EQ(countOf(takeEffects(), "sound/item apear.mp3"), 1);
    }
    takeEffects();
    // With every offered place taken, the tap on the cone button yields no cone. The count below
    // confirms that none was added unseen, and the sounds tell a mere click from a cone appearing.
    EXPECT_EQ(player->placeCone(1), nullptr);
    EXPECT_EQ(s->coneArr()->count(), c.places.size());
    const auto effects = takeEffects();
    EXPECT_EQ(countOf(effects, "sound/btnTouch.mp3"), 1);
    EXPECT_EQ(countOf(effects, "sound/item apear.mp3"), 0);
}

// The rows with gaps matter most: with place 2 withheld and 3 and 4 open, the second cone must
// skip to 3 and not stop at the closed place.
INSTANTIATE_TEST_SUITE_P(Offers, ConePlaces,
                         ::testing::Values(PlaceCase{false, false, false, {1}},
                                           PlaceCase{true, true, true, {1, 2, 3, 4}},
                                           PlaceCase{false, true, true, {1, 3, 4}},
                                           PlaceCase{false, false, true, {1, 4}}));

TEST_F(Stations, AFreedPlaceIsTakenAgainByNumberNotByWhenItWasFreed) {
    PlayingScene* s = startLevel(45);
    std::vector<Cone*> cones;
    // On an empty table with all four places open the cones land on 1, 2, 3 and 4 in turn, so
    // cones[i] stands on place i + 1.
    for (int i = 0; i < 4; ++i) cones.push_back(player->placeCone(1));
    // Place 3 is freed before place 1 on purpose. If the place freed first were taken first, the
    // next cone would land on 3; the test expects 1.
    player->binCone(cones[2]); // place 3
    player->binCone(cones[0]); // place 1
    EXPECT_TRUE(placeFree(s, 1));
    EXPECT_FALSE(placeFree(s, 2));
    EXPECT_TRUE(placeFree(s, 3));
    EXPECT_FALSE(placeFree(s, 4));
    Cone* next = player->placeCone(2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(placeOf(next), 1);
    next = player->placeCone(3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(placeOf(next), 3);
    // Stops the test when the count is wrong, because front() on the next line needs at least one
    // child.
    ASSERT_EQ(next->getChildrenCount(), 1u) << "a shape-3 cone carries its front picture";
    EXPECT_EQ(next->getChildren().front()->getDumpPicture(), "PlayingScene/scene1/cone/3/2.png");
}

TEST_F(Stations, AFreshStoreLeavesOnlyTheFreeTubsAndToppingsUsable) {
    PlayingScene* s = startLevel(45);
    ASSERT_EQ(s->btnScoopArr()->count(), 12u);
    // The array counts from 0 and the tub names from 1, so index 3 holds btnScoop4.
    for (size_t i = 0; i < 12; ++i) {
        auto* tub = s->btnScoopArr()->at<BtnScoop>(i);
        const int number = int(i) + 1;
        SCOPED_TRACE(tub->scoopName);
        EXPECT_EQ(tub->scoopName, "btnScoop" + std::to_string(number));
        // Tubs 4, 8 and 12 are the free ones; the other nine start locked.
        const bool free = number % 4 == 0;
        EXPECT_EQ(tub->isUnlocked, free);
        EXPECT_EQ(tub->getChildByName("lock") != nullptr, !free);
        // A locked tub carries the key of the store item that sells it as its node name. A free
        // tub is sold by no item, so its name stays empty.
        EXPECT_EQ(tub->getName().empty(), free);
    }
    // By slot number, bottles 2, 4 and 5 are free and 1, 3 and 6 are locked.
    const bool bottleFree[6] = {false, true, false, true, true, false};
    for (size_t i = 0; i < 6; ++i) {
        auto* bottle = s->bottleIngredientArr()->at<Ingredient>(i);
        SCOPED_TRACE(bottle->ingredientName);
        EXPECT_TRUE(bottle->isVisible());
        EXPECT_EQ(bottle->isUnlocked, bottleFree[i]);
        // The cast passes a null child through as null, so the check below can compare both cases.
        auto* lock = static_cast<pf::Sprite*>(bottle->getChildByName("lock"));
        ASSERT_EQ(lock != nullptr, !bottleFree[i]);
        if (lock) {
            EXPECT_TRUE(lock->isFlippedX());
        }
    }
    // The other four families are built in full from the start and merely hidden, while the
    // bottles are the family on show.
    for (pf::Array* family :
         {s->fruitIngredientArr(), s->jellyIngredientArr(), s->sprinklesIngredientArr(), s->waferIngredientArr()}) {
        ASSERT_EQ(family->count(), 6u);
        for (pf::Ref* item : *family) EXPECT_FALSE(static_cast<Ingredient*>(item)->isVisible());
    }
}

TEST_F(Stations, BoughtItemsAreBuiltUnlockedWithoutTheirLocks) {
    // The purchases must be in the store before startLevel(), since the pieces are built with or
    // without a lock at that moment.
    store().setDoubleForKey("btnStore2", 1.0);  // tub 1
    store().setDoubleForKey("btnStore10", 1.0); // bottle 3
    store().setDoubleForKey("btnStore16", 1.0); // jelly 4
    PlayingScene* s = startLevel(45);
    auto* tub1 = s->btnScoopArr()->at<BtnScoop>(0);
    EXPECT_TRUE(tub1->isUnlocked);
    EXPECT_EQ(tub1->getChildByName("lock"), nullptr);
    // Unlike a free tub, a bought one keeps its store key as its name.
    EXPECT_EQ(tub1->getName(), "btnStore2");
    auto* bottle3 = s->bottleIngredientArr()->at<Ingredient>(2);
    EXPECT_TRUE(bottle3->isUnlocked);
    EXPECT_EQ(bottle3->getChildByName("lock"), nullptr);
    auto* jelly4 = s->jellyIngredientArr()->at<Ingredient>(3);
    EXPECT_TRUE(jelly4->isUnlocked);
    EXPECT_EQ(jelly4->getName(), "btnStore16");
    EXPECT_FALSE(s->btnScoopArr()->at<BtnScoop>(8)->isUnlocked) << "tub 9 is still for sale";
}

TEST_F(Stations, ALevelWithholdsItsClosedConeShapesAndToppingFamilies) {
    PlayingScene* s = startLevel(1);
    EXPECT_TRUE(s->btnCone1()->isEnabled());
    EXPECT_TRUE(s->btnIngredientBottles()->isEnabled());
    // A disabled button must swallow the tap without even a click, so the sounds are emptied
    // before each tap and must still be empty after it.
    for (pf::ui::Button* closed : {s->btnCone2(), s->btnCone3(), s->btnIngredientFruit(), s->btnIngredientJelly(),
                                   s->btnIngredientSprinkles(), s->btnIngredientWafer()}) {
        EXPECT_FALSE(closed->isEnabled());
        EXPECT_STREQ(closed->getShownState(), "disabled");
        takeEffects();
        tapButton(harness(), closed);
        EXPECT_TRUE(takeEffects().empty()) << closed->getDisabledPicture();
    }
    EXPECT_EQ(s->coneArr()->count(), 0u);
    for (pf::Ref* item : *s->bottleIngredientArr()) EXPECT_TRUE(static_cast<Ingredient*>(item)->isVisible());
    for (pf::Ref* item : *s->fruitIngredientArr()) EXPECT_FALSE(static_cast<Ingredient*>(item)->isVisible());

    // The same buttons are checked on a level that opens them, so the first half cannot pass
    // merely because they are never enabled.
    PlayingScene* open = startLevel(45);
    for (pf::ui::Button* b : {open->btnCone2(), open->btnCone3(), open->btnIngredientFruit(),
                              open->btnIngredientJelly(), open->btnIngredientSprinkles(), open->btnIngredientWafer()})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(Stations, AFamilyButtonShowsItsSixToppingsOnTheSameSpotsAndOnlyThoseCanBePicked) {
    PlayingScene* s = startLevel(21);
    takeEffects();
    tapButton(harness(), s->btnIngredientJelly());
    EXPECT_EQ(countOf(takeEffects(), "sound/btnTouch.mp3"), 1);
    for (size_t i = 0; i < 6; ++i) {
        auto* jelly = s->jellyIngredientArr()->at<Ingredient>(i);
        auto* bottle = s->bottleIngredientArr()->at<Ingredient>(i);
        EXPECT_TRUE(jelly->isVisible());
        EXPECT_FALSE(bottle->isVisible());
        // Both families share their positions, so a touch on a spot reaches two toppings and
        // visibility alone must decide between them.
        EXPECT_EQ(jelly->getPosition(), bottle->getPosition());
    }
    // Spot 2 holds a free bottle and a free jelly: only the one on show comes up.
    const pf::Vec2 spot2 = s->jellyIngredientArr()->at<Ingredient>(1)->getPosition();
    // The finger stays down while the dragged piece is checked, because lifting it ends the drag.
    harness().touchDown(spot2.x, spot2.y);
    EXPECT_EQ(s->draggedJelly(), s->jellyIngredientArr()->at<Ingredient>(1));
    EXPECT_EQ(s->draggedBottle(), nullptr);
    harness().touchUp(spot2.x, spot2.y);
    EXPECT_EQ(s->draggedJelly(), nullptr);
    // Released over no cone, the topping must be back exactly on its spot.
    EXPECT_EQ(s->jellyIngredientArr()->at<Ingredient>(1)->getPosition(), spot2);

    tapButton(harness(), s->btnIngredientBottles());
    for (pf::Ref* item : *s->bottleIngredientArr()) EXPECT_TRUE(static_cast<Ingredient*>(item)->isVisible());
    for (pf::Ref* item : *s->jellyIngredientArr()) EXPECT_FALSE(static_cast<Ingredient*>(item)->isVisible());
}

TEST_F(Stations, ALockedTubOrToppingGivesNothingToDrag) {
    // No purchases are stored, so tub 1 and bottle 1 are both locked.
    PlayingScene* s = startLevel(45);
    const pf::Vec2 tub1 = s->btnScoopArr()->at<BtnScoop>(0)->getPosition();
    harness().touchDown(tub1.x, tub1.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    harness().touchUp(tub1.x, tub1.y);
    // A fresh floor, since the touch above may have opened the store over this one.
    s = startLevel(45);
    const pf::Vec2 bottle1 = s->bottleIngredientArr()->at<Ingredient>(0)->getPosition();
    harness().touchDown(bottle1.x, bottle1.y);
    EXPECT_EQ(s->draggedBottle(), nullptr);
    harness().touchUp(bottle1.x, bottle1.y);
    // The locked bottle must not have been moved by the touch either.
    EXPECT_EQ(s->bottleIngredientArr()->at<Ingredient>(0)->getPosition(), bottle1);
}

TEST_F(Stations, AnOpenTubGivesAScoopOfItsFlavourInItsConePicture) {
    PlayingScene* s = startLevel(45);
    const pf::Vec2 tub4 = s->btnScoopArr()->at<BtnScoop>(3)->getPosition();
    // Tub 4 is free on a fresh store, so the touch needs no purchase.
    harness().touchDown(tub4.x, tub4.y);
    ASSERT_NE(s->draggedScoop(), nullptr);
    EXPECT_EQ(s->draggedScoop()->scoopName, "btnScoop4");
    EXPECT_EQ(s->draggedScoop()->getDumpPicture(), "PlayingScene/scene1/scoop/cone/4.png");
    EXPECT_EQ(s->draggedScoop()->getGlobalZOrder(), 11.0f);
    // The store tests look up a scoop on a cone by this same tag.
    EXPECT_EQ(s->draggedScoop()->getTag(), 1122);
    harness().touchUp(tub4.x, tub4.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
}

} // namespace
