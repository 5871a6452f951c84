// Building cones by dragging: one scoop first, then at most one of each topping kind; the beep; the dustbin; a cancelled touch.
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

// Builds cones in a running level with scripted touches and checks what ends up on the cone, in
// the hand and on the floor. Tests either make each touch down, move and up themselves or let the
// scripted player carry out a whole drag. A target under the held item grows to 1.2 with a beep,
// and the release or cancel decides whether the item goes on, is lost or returns home. The cone's
// contents are read both from its flags and from its tagged children, which have to agree.
constexpr int SCOOP_TAG = 1122;
// Indexed by topping family, like FREE_TOPPING and flagOf: 0 sauce, 1 fruit, 2 jelly, 3 sprinkles,
// 4 wafer. The three must keep the same order.
constexpr int TOPPING_TAGS[5] = {1, 2, 3, 4, 5};
// A free topping of each family on a fresh store: bottle 2, fruit 1, jelly 1, sprinkles 2, wafer 3.
const char* const FREE_TOPPING[5] = {"btnBottle2", "btnFruit1", "btnJelly1", "btnSprinkle2", "btnWafer3"};
constexpr const char* BEEP = "sound/multimedia_beep.mp3";

// Counts instead of looking up by tag, because a lookup returns one child and would not reveal a
// second with the same tag.
int childrenTagged(const pf::Node* node, int tag) {
    int n = 0;
    for (const pf::Node* child : node->getChildren()) n += child->getTag() == tag ? 1 : 0;
    return n;
}

// Looks at the scene's direct children only, so a scoop that sits on a cone, being the cone's
// child, does not count.
int scoopsOnTheFloor(const PlayingScene* s) {
    int n = 0;
    for (const pf::Node* child : s->getChildren()) n += dynamic_cast<const Scoop*>(child) ? 1 : 0;
    return n;
}

int countOf(const std::vector<std::string>& effects, const std::string& path) {
    int n = 0;
    for (const auto& e : effects) n += e == path ? 1 : 0;
    return n;
}

// Every number from 4 up, and any negative one, reads the wafer flag, so callers must keep to
// families 0 to 4.
bool flagOf(const Cone* c, int family) {
    switch (family) {
    case 0: return c->hasBottle;
    case 1: return c->hasFruit;
    case 2: return c->hasJelly;
    case 3: return c->hasSprinkles;
    default: return c->hasWafer;
    }
}

class Building : public ShopTest {
protected:
    // Leaves one empty cone on place 1 in the cone member, which the helpers and tests use
    // afterwards.
    PlayingScene* open() {
        PlayingScene* s = startLevel(45);
        cone = player->placeCone(1);
        return s;
    }
    // Tubs are numbered from 1 and the array from 0, so tub 4 is read at index 3.
    pf::Vec2 tubSpot(int tub) const { return scene->btnScoopArr()->at<BtnScoop>(size_t(tub - 1))->getPosition(); }
    // The finger point that brings a held scoop's centre onto the cone's centre.
    pf::Vec2 scoopOverCone() const {
        // A held scoop's centre rides half its height above the finger, so the finger has to aim
        // that much lower: 40 below the cone's centre for a scoop 80 high. A scoop must already be
        // in hand, since its size is read here.
        return ScriptedPlayer::screenCentre(cone) - pf::Vec2(0, scene->draggedScoop()->getContentSize().height / 2);
    }
    Cone* cone = nullptr;
};

TEST_F(Building, AConeTakesOneScoopAndASecondScoopIsLostWithoutLightingIt) {
    PlayingScene* s = open();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop4"));
    EXPECT_EQ(static_cast<Scoop*>(cone->getChildByTag(SCOOP_TAG))->scoopName, "btnScoop4");
    EXPECT_EQ(cone->getScale(), 1.0f);

    const pf::Vec2 from = tubSpot(8);
    harness().touchDown(from.x, from.y);
    ASSERT_NE(s->draggedScoop(), nullptr);
    const pf::Vec2 over = scoopOverCone();
    harness().touchMove(over.x, over.y);
    // The held scoop is right over the cone here, so only the scoop already on it keeps it from
    // growing to 1.2.
    EXPECT_EQ(cone->getScale(), 1.0f) << "a cone with a scoop is never a scoop's target";
    harness().touchUp(over.x, over.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    EXPECT_EQ(childrenTagged(cone, SCOOP_TAG), 1);
    EXPECT_EQ(scoopsOnTheFloor(s), 0) << "the dropped scoop is gone";
}

TEST_F(Building, NoToppingGoesOnAConeBeforeItsScoop) {
    PlayingScene* s = open();
    const pf::Vec2 home = s->bottleIngredientArr()->at<Ingredient>(1)->getPosition();
    harness().touchDown(home.x, home.y);
    ASSERT_EQ(s->draggedBottle(), s->bottleIngredientArr()->at<Ingredient>(1));
    // In hand the bottle tilts; after the refused drop its place, rotation and global z must all
    // be back at their resting values.
    EXPECT_EQ(s->draggedBottle()->getRotation(), -15.0f);
    const pf::Vec2 over = ScriptedPlayer::screenCentre(cone);
    harness().touchMove(over.x, over.y - 20);
    EXPECT_EQ(cone->getScale(), 1.0f);
    harness().touchUp(over.x, over.y - 20);
    EXPECT_FALSE(cone->hasBottle);
    EXPECT_EQ(childrenTagged(cone, TOPPING_TAGS[0]), 0);
    Ingredient* bottle = s->bottleIngredientArr()->at<Ingredient>(1);
    EXPECT_EQ(bottle->getPosition(), home);
    EXPECT_EQ(bottle->getRotation(), 0.0f);
    EXPECT_EQ(bottle->getGlobalZOrder(), 0.0f);
}

// Both lists are read with the same index, so they need equal length: taken[i] tells the fate of
// the drag of families[i].
struct ToppingRun {
    const char* name = nullptr;
    std::vector<int> families; // dragged in this order
    std::vector<bool> taken;   // whether each one went on
};

class ToppingOrder : public Building, public ::testing::WithParamInterface<ToppingRun> {};

TEST_P(ToppingOrder, AfterTheScoopEachToppingKindGoesOnOnceAndOnlyOneOfJellySprinklesAndWafer) {
    const ToppingRun run = GetParam();
    open();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop12"));
    for (size_t i = 0; i < run.families.size(); ++i) {
        const int f = run.families[i];
        SCOPED_TRACE(FREE_TOPPING[f]);
        // The state before each drag is kept so that only this drag's effect is judged. In
        // SauceTwice the second sauce finds one child and leaves one, so it did not go on, yet the
        // flag stays true because it was set before.
        const int before = childrenTagged(cone, TOPPING_TAGS[f]);
        const bool wasSet = flagOf(cone, f);
        player->addTopping(cone, f, FREE_TOPPING[f]);
        const bool wentOn = childrenTagged(cone, TOPPING_TAGS[f]) == before + 1;
        EXPECT_EQ(wentOn, run.taken[i]);
        EXPECT_EQ(flagOf(cone, f), wasSet || run.taken[i]);
        EXPECT_EQ(cone->getScale(), 1.0f);
    }
    // Jelly, sprinkles and wafer share a single slot, whichever comes first, while sauce and fruit
    // each have their own.
    EXPECT_LE(int(cone->hasJelly) + int(cone->hasSprinkles) + int(cone->hasWafer), 1);
    EXPECT_LE(childrenTagged(cone, TOPPING_TAGS[0]), 1);
    EXPECT_LE(childrenTagged(cone, TOPPING_TAGS[1]), 1);
}

// The last run shows that a refusal does not close the cone: sprinkles go on, jelly is refused,
// and the sauce after it is still taken. GoogleTest builds the test names from the name field, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, ToppingOrder,
                         ::testing::Values(ToppingRun{"SauceFruitJelly", {0, 1, 2}, {true, true, true}},
                                           ToppingRun{"WaferFruitSauce", {4, 1, 0}, {true, true, true}},
                                           ToppingRun{"SauceTwice", {0, 0}, {true, false}},
                                           ToppingRun{"FruitTwice", {1, 1}, {true, false}},
                                           ToppingRun{"JellyThenSprinklesThenWafer", {2, 3, 4}, {true, false, false}},
                                           ToppingRun{"SprinklesThenJelly", {3, 2, 0}, {true, false, true}}),
                         [](const ::testing::TestParamInfo<ToppingRun>& info) { return std::string(info.param.name); });

TEST_F(Building, ThePouredSauceHangsFromTheTopOfTheScoopAndTheDropIsHeard) {
    open();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop8"));
    // Drops the sounds made while the scoop was added, so the single drop sound counted below
    // belongs to the sauce.
    takeEffects();
    ASSERT_TRUE(player->addTopping(cone, 0, "btnBottle4"));
    EXPECT_EQ(countOf(takeEffects(), "sound/drop.mp3"), 1);
    auto* sauce = static_cast<Ingredient*>(cone->getChildByTag(TOPPING_TAGS[0]));
    EXPECT_EQ(sauce->ingredientName, "btnBottle4");
    EXPECT_EQ(sauce->getDumpPicture(), "PlayingScene/scene1/bottles/cone/4.png");
    // Anchored at the middle of its top edge, the sauce keeps that edge in place while its
    // vertical scale runs up to 1, and so grows downwards.
    EXPECT_EQ(sauce->getAnchorPoint(), pf::Vec2(0.5f, 1.0f));
    EXPECT_EQ(sauce->getLocalZOrder(), 3);
    harness().wait(0.6f);
    EXPECT_EQ(sauce->getScaleY(), 1.0f);
}

TEST_F(Building, TheBeepSoundsWhenATargetLightsUpNotOnEveryMove) {
    PlayingScene* s = open();
    const pf::Vec2 from = tubSpot(4);
    harness().touchDown(from.x, from.y);
    const pf::Vec2 over = scoopOverCone();
    // Emptied after the pick-up, so only sounds made by the moves are counted.
    takeEffects();
    // Five moves, each one unit further right, all stay on the target; the beep marks the change
    // to lit and therefore sounds once.
    for (int i = 0; i < 5; ++i) harness().touchMove(over.x + float(i), over.y);
    EXPECT_EQ(cone->getScale(), 1.2f);
    EXPECT_EQ(countOf(takeEffects(), BEEP), 1);
    // Going back to the tub unlights the cone, which is what allows the second beep.
    harness().touchMove(from.x, from.y);
    EXPECT_EQ(cone->getScale(), 1.0f);
    harness().touchMove(over.x, over.y);
    EXPECT_EQ(countOf(takeEffects(), BEEP), 1) << "lighting up again beeps again";
    harness().touchUp(over.x, over.y);
    EXPECT_TRUE(cone->hasScoop);
    EXPECT_EQ(s->draggedScoop(), nullptr);
}

TEST_F(Building, AConeOnTheDustbinLidIsGoneDuringTheMoveAndItsPlaceIsFree) {
    PlayingScene* s = open();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop4"));
    pf::Node* lid = s->dustBin()->getChildByName("dustBinCap");
    const pf::Vec2 at = cone->getPosition();
    harness().touchDown(at.x, at.y);
    ASSERT_EQ(s->draggedCone(), cone);
    EXPECT_EQ(cone->getLocalZOrder(), 10);
    // The lid's position is relative to the dustbin, while touches are given in world coordinates.
    const pf::Vec2 lidAt = s->dustBin()->convertToWorldSpace(lid->getPosition());
    takeEffects();
    // The finger stops below the lid by half the cone's height less 25, which is 25 for a cone 100
    // high. The cone goes during this move, before any release, and the test does not read it
    // again afterwards.
    harness().touchMove(lidAt.x, lidAt.y - cone->getContentSize().height / 2 + 25);
    EXPECT_EQ(s->draggedCone(), nullptr);
    EXPECT_EQ(s->coneArr()->count(), 0u);
    EXPECT_TRUE(s->conePlace().isPlace1Free);
    EXPECT_EQ(countOf(takeEffects(), "sound/metal_bin_lid_close.mp3"), 1);
    harness().wait(0.5f);
    EXPECT_EQ(static_cast<pf::Sprite*>(lid)->getSpriteFrame()->getName(), "cap4.png") << "the lid keeps its last frame";
    // The finger is still down although nothing is in hand any more, so this release must pass
    // without a sound.
    harness().touchUp(lidAt.x, lidAt.y);
    EXPECT_TRUE(takeEffects().empty());
    Cone* next = player->placeCone(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->placeName, "place1");
}

// A touch taken away mid-drag is a drop over nothing; the next drag must not leave the first item behind.
TEST_F(Building, ACancelledScoopDragLosesTheScoopAndPutsTheTargetToRest) {
    PlayingScene* s = open();
    const pf::Vec2 from = tubSpot(4);
    harness().touchDown(from.x, from.y);
    const pf::Vec2 over = scoopOverCone();
    harness().touchMove(over.x, over.y);
    ASSERT_EQ(cone->getScale(), 1.2f);
    harness().touchCancel(over.x, over.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    EXPECT_EQ(scoopsOnTheFloor(s), 0);
    EXPECT_EQ(cone->getScale(), 1.0f);
    EXPECT_FALSE(cone->hasScoop);
    // The next drag starts clean and drops over nothing.
    harness().touchDown(from.x, from.y);
    // Ends well away from the tub, so a scoop left behind by the cancelled drag or by this one
    // would be counted on the floor.
    harness().touchMove(from.x + 100, from.y + 250);
    harness().touchUp(from.x + 100, from.y + 250);
    EXPECT_EQ(scoopsOnTheFloor(s), 0);
}

TEST_F(Building, ACancelledToppingOrConeDragSendsItHome) {
    PlayingScene* s = open();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop4"));
    Ingredient* bottle = s->bottleIngredientArr()->at<Ingredient>(3);
    const pf::Vec2 home = bottle->getPosition();
    harness().touchDown(home.x, home.y);
    ASSERT_EQ(s->draggedBottle(), bottle);
    harness().touchMove(500, 400);
    harness().touchCancel(500, 400);
    EXPECT_EQ(s->draggedBottle(), nullptr);
    EXPECT_EQ(bottle->getPosition(), home);
    EXPECT_EQ(bottle->getRotation(), 0.0f);
    EXPECT_EQ(bottle->getGlobalZOrder(), 0.0f);

    const pf::Vec2 place = cone->getPosition();
    harness().touchDown(place.x, place.y);
    ASSERT_EQ(s->draggedCone(), cone);
    harness().touchMove(600, 420);
    harness().touchCancel(600, 420);
    EXPECT_EQ(s->draggedCone(), nullptr);
    // A cone in hand is raised to z 10; the cancel has to put it back to 2 at once, even though
    // the way home takes longer.
    EXPECT_EQ(cone->getLocalZOrder(), 2);
    // The cone travels back over time, unlike the bottle above, whose position is checked right
    // after the cancel.
    harness().wait(0.6f);
    EXPECT_EQ(cone->getPosition(), place);
    EXPECT_TRUE(cone->hasScoop) << "a cone sent home keeps what it carries";
}

// A serve taken away is no serve: the bubble goes to rest and the next touch, wherever it ends,
// finds no cone in hand to hand over.
TEST_F(Building, ACancelledServeServesNobodyAndTheNextTouchDoesNotEither) {
    PlayingScene* s = startLevel(1);
    ASSERT_TRUE(waitForCustomer(1));
    bool complete = false;
    // Held here, so that a cone wrongly served can still be read.
    pf::RefPtr<Cone> made = player->buildOrder(*player->readOrder(1), &complete);
    // Only a cone that matches the whole order makes the check meaningful, as an unfinished one
    // might be refused for a different reason.
    ASSERT_TRUE(complete);
    const pf::Vec2 place = made->getPosition();
    player->holdConeOver(made, 1);
    pf::Node* bubble = s->customer1()->getChildByName("grid");
    ASSERT_EQ(bubble->getScale(), 1.2f);
    // Read before the cancel, because the cone then leaves this spot for its place.
    const pf::Vec2 held = made->getPosition();
    harness().touchCancel(held.x, held.y);
    EXPECT_EQ(s->draggedCone(), nullptr);
    EXPECT_EQ(bubble->getScale(), 1.0f);
    EXPECT_EQ(made->getLocalZOrder(), 2);
    // A full touch elsewhere: if the cancelled drag had left the cone in hand, this release could
    // still serve it.
    harness().tap(480, 420);
    EXPECT_EQ(s->servedCustomerCount(), 0);
    harness().wait(0.6f);
    EXPECT_EQ(made->getPosition(), place);
    EXPECT_TRUE(s->coneArr()->containsObject(made));
}

// A quick player drops the scoop while the new cone is still popping up: it lights up, beeps and
// takes the scoop like any other.
TEST_F(Building, AConeStillPoppingUpTakesTheScoopDroppedOnIt) {
    PlayingScene* s = startLevel(45);
    const pf::Vec2 button = ScriptedPlayer::screenCentre(s->btnCone1());
    // The button is tapped directly and no time is allowed to pass, so that the cone's pop-up is
    // still running when the scoop arrives.
    harness().tap(button.x, button.y);
    ASSERT_EQ(s->coneArr()->count(), 1u);
    cone = s->coneArr()->at<Cone>(0);
    ASSERT_GT(cone->getNumberOfRunningActions(), 0u) << "popping up";
    const pf::Vec2 from = tubSpot(4);
    harness().touchDown(from.x, from.y);
    ASSERT_NE(s->draggedScoop(), nullptr);
    const pf::Vec2 over = scoopOverCone();
    takeEffects();
    harness().touchMove(over.x, over.y);
    // Gives a pop-up that was still running the chance to overwrite the scale; it must remain at
    // the lit 1.2.
    harness().frames(1);
    EXPECT_EQ(cone->getScale(), 1.2f);
    EXPECT_EQ(countOf(takeEffects(), BEEP), 1);
    harness().touchUp(over.x, over.y);
    EXPECT_TRUE(cone->hasScoop);
    EXPECT_EQ(childrenTagged(cone, SCOOP_TAG), 1);
    EXPECT_EQ(cone->getScale(), 1.0f);
    // Outlasts the pop-up, so an action left running on the cone would show here as a scale other
    // than 1.
    harness().wait(0.6f);
    EXPECT_EQ(cone->getScale(), 1.0f);
}

} // namespace
