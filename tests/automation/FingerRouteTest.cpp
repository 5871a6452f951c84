// The one finger's owner: the game, the host's card or dialogue, or nobody while the game is away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FingerRoute.h"

namespace {

using host::FingerRoute;
using pf::InputKind;
using Owner = FingerRoute::Owner;

// Checks who gets a touch event when the game, a host card and an absent game compete for one
// finger. The table cases replay their Steps on a fresh route and compare the owner returned for
// each event. A Step's flags hold for that event alone, so a case can close the card between press
// and release. The second test takes a touch from the game halfway through.
struct Step {
    InputKind kind{};
    bool modal = false, away = false;
    Owner expected{};
};

TEST(FingerRoute, ATouchBelongsToWhatItBeganOnUntilItLifts) {
    const auto B = InputKind::TouchBegan, M = InputKind::TouchMoved, E = InputKind::TouchEnded,
               C = InputKind::TouchCancelled;
    struct Case {
        const char* what = nullptr;
        std::vector<Step> steps;
    };
    // The press settles the owner and later flags don't change it. In the second case modal is
    // true for the press alone, yet the move and the release still go to Host. A move after the
    // end or the cancel has no owner.
    const std::vector<Case> cases = {
        {"a tap on the game",
         {{B, false, false, Owner::Game}, {E, false, false, Owner::Game}, {M, false, false, Owner::None}}},
        {"a press on the card stays the card's after it closes",
         {{B, true, false, Owner::Host}, {M, false, false, Owner::Host}, {E, false, false, Owner::Host}}},
        {"a press while the game is away reaches nobody, to its end",
         {{B, false, true, Owner::None}, {M, false, false, Owner::None}, {E, false, false, Owner::None}}},
        {"the dialogue over a game in the background takes the press",
         {{B, true, true, Owner::Host}, {C, true, true, Owner::Host}, {M, true, true, Owner::None}}},
        {"the next press after an away one is the game's again",
         {{B, false, true, Owner::None}, {E, false, true, Owner::None}, {B, false, false, Owner::Game}}},
    };
    for (const Case& c : cases) {
        FingerRoute route;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(route.touch(s.kind, {float(i), 1}, s.modal, s.away), s.expected) << c.what << ", step " << i;
        }
    }
}

TEST(FingerRoute, TakingTheFingerFromTheGameTellsWhereItWasOnceAndOnlyForTheGamesTouch) {
    FingerRoute route;
    EXPECT_FALSE(route.takeFromGame()) << "no touch at all";
    route.touch(InputKind::TouchBegan, {10, 20}, false, false);
    route.touch(InputKind::TouchMoved, {-30, 700}, false, false); // beside the picture: kept as it is
    // The point handed back is that of the last move, (-30, 700), not that of the press at (10,
    // 20).
    std::optional<pf::Vec2> at = route.takeFromGame();
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, -30);
    EXPECT_EQ(at->y, 700);
    EXPECT_FALSE(route.takeFromGame()) << "taken once";
    EXPECT_EQ(route.touch(InputKind::TouchEnded, {0, 0}, false, false), Owner::None) << "its release reaches nobody";

    route.touch(InputKind::TouchBegan, {10, 20}, true, false);
    EXPECT_FALSE(route.takeFromGame()) << "the card's touch is not the game's";
}

} // namespace
