// Strange touch sequences on the shop floor: a seeded fuzzer of downs, moves, ups, cancels and waits, with the floor's invariants checked after every step.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Array.h"
#include "core/Director.h"
#include "backends/SdlRenderer.h"
#include "scene/Sprite.h"
#include "shell/AppDelegate.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"
#include "ui/Button.h"

namespace {

struct FuzzCase {
    const char* name = nullptr;
    int level = 0;
    unsigned seed = 0;
    int events = 0;
    bool drawn = false; // every frame also drawn through SDL's software renderer into a picture
};

// How a case shows in the test list.
void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.name; }

constexpr FuzzCase CASES[] = {
    {"Level1", 1, 1, 3000},
    {"Level45", 45, 2, 3000},
    {"Level1OtherSeed", 1, 77, 2000},
    {"Level45OtherSeed", 45, 4242, 2000},
    {"Level45Drawn", 45, 9, 150, true},
};

class TouchFuzz : public ShopTest, public ::testing::WithParamInterface<FuzzCase> {
protected:
    void fuzz(const FuzzCase& c);
    void fuzzWholeGame(unsigned seed, int events);
    // A real serve, so the quota, the coins and the customers move on: closes the windows, throws
    // the table's cones away, then builds and serves a waiting customer's order. True when served.
    bool tidyAndServe(PlayingScene* s) {
        if (s->isStoreWindowOpen()) player->closeStore();
        if (player->scene() != s) return false;
        if (s->timeWindow()->getPositionY() == s->visibleSize().height / 2) {
            const pf::Vec2 at = ScriptedPlayer::screenCentre(s->btnTimeClose());
            harness().tap(at.x, at.y);
            harness().wait(0.4f);
        }
        std::vector<Cone*> cones;
        for (pf::Ref* r : *s->coneArr()) cones.push_back(static_cast<Cone*>(r));
        for (Cone* cone : cones) {
            harness().wait(0.5f); // a cone gliding home is picked up where it is
            if (player->scene() == s && s->coneArr()->containsObject(cone)) player->binCone(cone);
        }
        for (int slot = 1; slot <= 3 && player->scene() == s; ++slot)
            if (player->isWaiting(slot) && player->serveOrder(slot)) return true;
        return false;
    }
    // Points worth touching on the floor as it stands: every piece, button and window part, on screen.
    std::vector<pf::Vec2> hotSpots(PlayingScene* s) const {
        std::vector<pf::Vec2> spots;
        auto add = [&spots](const pf::Node* node) {
            if (node && node->getParent()) spots.push_back(ScriptedPlayer::screenCentre(node));
        };
        for (pf::Ref* r : *s->btnScoopArr()) add(static_cast<pf::Node*>(r));
        for (pf::Array* family : {s->bottleIngredientArr(), s->fruitIngredientArr(), s->jellyIngredientArr(),
                                  s->sprinklesIngredientArr(), s->waferIngredientArr()})
            for (pf::Ref* r : *family)
                if (static_cast<pf::Node*>(r)->isVisible()) add(static_cast<pf::Node*>(r));
        for (const pf::Node* n :
             {static_cast<pf::Node*>(s->btnCone1()), static_cast<pf::Node*>(s->btnCone2()),
              static_cast<pf::Node*>(s->btnCone3()), static_cast<pf::Node*>(s->btnIngredientBottles()),
              static_cast<pf::Node*>(s->btnIngredientFruit()), static_cast<pf::Node*>(s->btnIngredientJelly()),
              static_cast<pf::Node*>(s->btnIngredientSprinkles()), static_cast<pf::Node*>(s->btnIngredientWafer()),
              static_cast<pf::Node*>(s->btnTime()), static_cast<pf::Node*>(s->btnTimeClose()),
              static_cast<pf::Node*>(s->timeOption1()), static_cast<pf::Node*>(s->timeOption2()),
              static_cast<pf::Node*>(s->timeOption3()), static_cast<pf::Node*>(s->btnCloseWindow()),
              static_cast<pf::Node*>(s->btnStore1()), static_cast<pf::Node*>(s->btnStore2()),
              static_cast<pf::Node*>(s->btnStore13())})
            add(n);
        for (pf::Ref* r : *s->coneArr()) add(static_cast<pf::Node*>(r));
        for (pf::Sprite* c : {s->customer1(), s->customer2(), s->customer3()})
            if (c) add(c->getChildByName("grid"));
        if (pf::Node* lid = s->dustBin()->getChildByName("dustBinCap")) add(lid);
        return spots;
    }

    // What must hold on the floor at every moment; `fingerUp` adds what must hold once no finger is down.
    // Empty when all holds, else what broke.
    std::string brokenInvariant(PlayingScene* s, bool fingerUp) {
        std::ostringstream broken;
        const bool free[4] = {s->conePlace().isPlace1Free, s->conePlace().isPlace2Free, s->conePlace().isPlace3Free,
                              s->conePlace().isPlace4Free};
        int conesAt[4] = {0, 0, 0, 0};
        for (pf::Ref* r : *s->coneArr()) {
            auto* cone = static_cast<Cone*>(r);
            const int place = floor_layout::placeNumber(cone->placeName);
            if (place < 1) {
                broken << "a table cone without a place (" << cone->placeName << "); ";
                continue;
            }
            ++conesAt[place - 1];
            if (cone->getParent() != s) broken << "a cone of " << cone->placeName << " is not on the floor; ";
            if (fingerUp && cone->getNumberOfRunningActions() == 0 &&
                cone->getPosition().distance(floor_layout::PLACES[size_t(place - 1)].conePosition) > 0.5f)
                broken << "a resting cone stands off " << cone->placeName << "; ";
            if (fingerUp && cone->getScale() == 1.2f)
                broken << "the cone on " << cone->placeName << " is still marked; ";
        }
        for (int p = 0; p < 4; ++p) {
            if (conesAt[p] > 1) broken << conesAt[p] << " cones on place" << p + 1 << "; ";
            if (conesAt[p] > 0 && free[p]) broken << "place" << p + 1 << " holds a cone but is marked free; ";
            if (conesAt[p] == 0 && !free[p]) broken << "place" << p + 1 << " is empty but marked taken; ";
        }
        if (s->coneArr()->count() > 4) broken << s->coneArr()->count() << " table cones; ";
        // The floor's own record of the lit targets and the windows agrees with what the screen shows.
        for (pf::Ref* r : *s->coneArr()) {
            auto* cone = static_cast<Cone*>(r);
            if ((cone->getScale() == 1.2f) != (cone == s->drag().litCone()))
                broken << "the cone on " << cone->placeName << " is marked and recorded as lit apart; ";
        }
        for (pf::Sprite* c : {s->customer1(), s->customer2(), s->customer3()})
            if (c && (c->getChildByName("grid")->getScale() == 1.2f) != (c == s->drag().litCustomer()))
                broken << "a bubble is marked and recorded as lit apart; ";
        const float storeClosedX = s->visibleSize().width + s->storeWindow()->getContentSize().width / 2;
        if (s->isStoreWindowOpen() != (s->storeWindow()->getPositionX() != storeClosedX))
            broken << "the store is recorded " << (s->isStoreWindowOpen() ? "open" : "closed") << " but stands "
                   << (s->isStoreWindowOpen() ? "closed" : "open") << "; ";
        const float timeY = s->timeWindow()->getPositionY();
        const bool timeOpen = s->extraTime().state() == ExtraTimeWindow::State::Open;
        const bool timeClosed = s->extraTime().state() == ExtraTimeWindow::State::Closed;
        if (timeOpen != (timeY == s->visibleSize().height / 2) ||
            timeClosed != (timeY == s->visibleSize().height + s->timeWindow()->getContentSize().height / 2))
            broken << "the extra-time window's recorded state and its place disagree; ";
        const int quota = SelectionScene::levelInfo->getNumOfCustomer();
        if (s->servedCustomerCount() > quota)
            broken << "served " << s->servedCustomerCount() << " of " << quota << "; ";
        if (store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0) < 0) broken << "a negative coin total; ";
        // Tap to place (which the random finger may switch on from the menu): the one piece held by a
        // tap waits lit with the finger up, and it is the one the drag holds.
        if (fingerUp && s->tapToPlace().isHolding()) {
            const pf::Node* held = s->tapToPlace().held();
            const int holding = int(s->draggedScoop() != nullptr) + int(s->draggedBottle() != nullptr) +
                                int(s->draggedFruit() != nullptr) + int(s->draggedJelly() != nullptr) +
                                int(s->draggedSprinkles() != nullptr) + int(s->draggedWafer() != nullptr) +
                                int(s->draggedCone() != nullptr);
            const bool isDragged = held == s->draggedScoop() || held == s->draggedBottle() ||
                                   held == s->draggedFruit() || held == s->draggedJelly() ||
                                   held == s->draggedSprinkles() || held == s->draggedWafer() ||
                                   held == s->draggedCone();
            if (holding != 1 || !isDragged) broken << "the piece held by a tap is not the one piece held; ";
        } else if (fingerUp) {
            if (s->draggedScoop() || s->draggedBottle() || s->draggedFruit() || s->draggedJelly() ||
                s->draggedSprinkles() || s->draggedWafer() || s->draggedCone())
                broken << "a piece is still dragged; ";
            for (pf::Node* child : s->getChildren())
                if (dynamic_cast<Scoop*>(child)) broken << "a scoop floats on the floor; ";
            for (pf::Array* family : {s->bottleIngredientArr(), s->fruitIngredientArr(), s->jellyIngredientArr(),
                                      s->sprinklesIngredientArr(), s->waferIngredientArr()})
                for (pf::Ref* r : *family) {
                    auto* topping = static_cast<Ingredient*>(r);
                    if (topping->getGlobalZOrder() != 0 || topping->getRotation() != 0)
                        broken << topping->ingredientName << " is still lifted; ";
                }
            for (pf::Sprite* c : {s->customer1(), s->customer2(), s->customer3()})
                if (c && c->getChildByName("grid")->getScale() == 1.2f) broken << "a bubble is still marked; ";
        }
        return broken.str();
    }
};

// Plays `c.events` random steps on the floor of `c.level`, starting it again whenever it ends.
void TouchFuzz::fuzz(const FuzzCase& c) {
    std::unique_ptr<pf::SdlRenderer> picture;
    if (c.drawn) {
        std::string error;
        picture = pf::SdlRenderer::createForPicture(960, 640, error);
        ASSERT_NE(picture, nullptr) << error;
        pf::Director::getInstance()->setRenderer(picture.get());
    }
    struct Undraw {
        ~Undraw() { pf::Director::getInstance()->setRenderer(nullptr); }
    } undraw;
    ASSERT_FALSE(pf::Director::getInstance()->isPaused()) << c.name << ": the game is frozen before the first touch";
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 400); // enough for the store and the time offers
    ASSERT_NE(startLevel(c.level), nullptr);
    std::mt19937 chance(c.seed);
    auto uniform = [&chance](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(chance); };
    bool fingerDown = false;
    pf::Vec2 finger(480, 320);
    int restarts = 0, serves = 0;
    std::string trail; // the last events, for the report

    for (int event = 0; event < c.events; ++event) {
        PlayingScene* s = player->scene();
        if (!s || s != scene.get()) {
            // The level ended (won or lost): the finger goes on through the fade and the loading
            // scene for a while, then lifts, and the level starts again.
            for (int k = 0; k < 30; ++k) {
                const int r = uniform(0, 9);
                finger = pf::Vec2(float(uniform(0, 960)), float(uniform(0, 640)));
                if (r < 2)
                    harness().touchDown(finger.x, finger.y), fingerDown = true;
                else if (r < 6)
                    harness().touchMove(finger.x, finger.y);
                else if (r < 7)
                    harness().touchUp(finger.x, finger.y), fingerDown = false;
                else if (r < 8)
                    harness().touchCancel(finger.x, finger.y), fingerDown = false;
                else
                    harness().frames(uniform(1, 10));
            }
            harness().touchUp(finger.x, finger.y);
            fingerDown = false;
            ASSERT_FALSE(pf::Director::getInstance()->isPaused())
                << c.name << ": the game stays frozen after the finger is up";
            ASSERT_NE(startLevel(c.level), nullptr) << c.name;
            ++restarts;
            continue;
        }
        std::vector<pf::Vec2> spots = hotSpots(s);
        auto pick = [&]() {
            if (uniform(0, 3) == 0 || spots.empty()) return pf::Vec2(float(uniform(0, 960)), float(uniform(0, 640)));
            const pf::Vec2 spot = spots[size_t(uniform(0, int(spots.size()) - 1))];
            return spot + pf::Vec2(float(uniform(-25, 25)), float(uniform(-25, 25)));
        };
        const int roll = uniform(0, 99);
        std::string what;
        if (roll < 25) {
            finger = pick();
            harness().touchDown(finger.x, finger.y);
            fingerDown = true;
            what = "down";
        } else if (roll < 65) {
            // Mostly small steps of a real finger, now and then a jump.
            finger = uniform(0, 4) == 0 ? pick() : finger + pf::Vec2(float(uniform(-60, 60)), float(uniform(-60, 60)));
            harness().touchMove(finger.x, finger.y);
            what = "move";
        } else if (roll < 83) {
            harness().touchUp(finger.x, finger.y);
            fingerDown = false;
            what = "up";
        } else if (roll < 88) {
            harness().touchCancel(finger.x, finger.y);
            fingerDown = false;
            what = "cancel";
        } else if (roll < 95) {
            // The level clock ticks at its pace while no window holds it.
            const bool clockFree =
                !s->isStoreWindowOpen() && s->timeWindow()->getPositionY() ==
                                               s->visibleSize().height + s->timeWindow()->getContentSize().height / 2;
            const float before = s->timeLeft();
            const int frames = uniform(1, 90);
            harness().frames(frames);
            if (clockFree && player->scene() == s && s->timeLeft() >= 0) {
                const float ran = before - s->timeLeft(), expected = float(frames) / 60;
                ASSERT_NEAR(ran, expected, 0.15f) << c.name << ", after event " << event << ": the clock ran " << ran
                                                  << " s in " << expected << " s\nlast events: " << trail;
            }
            what = "wait";
        } else if (roll < 96) {
            harness().keyRelease(uniform(0, 1) ? 6 : uniform(1, 200));
            what = "key";
        } else if (!fingerDown) {
            if (tidyAndServe(s)) ++serves;
            what = "serve";
        } else {
            harness().frames(1);
            what = "frame";
        }
        std::ostringstream step;
        step << what << "(" << int(finger.x) << "," << int(finger.y) << ") ";
        trail = (trail.size() > 400 ? trail.substr(trail.size() - 400) : trail) + step.str();

        PlayingScene* now = player->scene();
        if (now != scene.get()) continue;
        const std::string broken = brokenInvariant(now, !fingerDown);
        ASSERT_TRUE(broken.empty()) << c.name << ", after event " << event << ": " << broken
                                    << "\nlast events: " << trail;
    }
    if (fingerDown) harness().touchUp(finger.x, finger.y);
    // Real play went on between the strange touches.
    EXPECT_GT(serves, 0) << c.name;
    std::cout << c.name << ": " << serves << " serves, " << restarts << " new starts, "
              << store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0) << " coins\n";
}

TEST_P(TouchFuzz, RandomTouchesLoseNothingAndBreakNoRuleOfTheFloor) { fuzz(GetParam()); }

// Every visible node of the running scene with a size, as a point on screen.
void visibleSpots(const pf::Node* node, std::vector<pf::Vec2>& spots) {
    if (!node->isVisible()) return;
    if (node->getContentSize().width > 0 && node->getParent()) spots.push_back(ScriptedPlayer::screenCentre(node));
    for (const pf::Node* child : node->getChildren()) visibleSpots(child, spots);
}

// Random touches, keys and waits over the whole game from its start: notice, menu, overlay, map,
// floors, loading and result scenes. Nothing may crash, the game never stays frozen once the finger
// is up, the stored values stay sane, and every floor keeps its rules.
void TouchFuzz::fuzzWholeGame(unsigned seed, int events) {
    AppDelegate app;
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 300);
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 46);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    std::mt19937 chance(seed);
    auto uniform = [&chance](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(chance); };
    bool fingerDown = false;
    pf::Vec2 finger(480, 320);
    std::set<std::string> seen;
    for (int event = 0; event < events; ++event) {
        pf::Scene* running = pf::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        if (!running->getChildren().empty()) seen.insert(running->getChildren().front()->getDumpClassName());
        std::vector<pf::Vec2> spots;
        visibleSpots(running, spots);
        const int roll = uniform(0, 99);
        if (roll < 30) {
            finger = spots.empty() || uniform(0, 3) == 0 ? pf::Vec2(float(uniform(0, 960)), float(uniform(0, 640)))
                                                         : spots[size_t(uniform(0, int(spots.size()) - 1))];
            harness().touchDown(finger.x, finger.y);
            fingerDown = true;
        } else if (roll < 55) {
            finger = finger + pf::Vec2(float(uniform(-40, 40)), float(uniform(-40, 40)));
            harness().touchMove(finger.x, finger.y);
        } else if (roll < 80) {
            harness().touchUp(finger.x, finger.y);
            fingerDown = false;
        } else if (roll < 84) {
            harness().touchCancel(finger.x, finger.y);
            fingerDown = false;
        } else if (roll < 86) {
            harness().keyRelease(uniform(0, 1) ? 6 : uniform(1, 200));
        } else if (roll < 92 && !fingerDown && player->scene() && !runningTransition()) {
            // On a floor the player also serves now and then, so levels are won as well as lost.
            tidyAndServe(player->scene());
        } else if (roll < 94 && !fingerDown) {
            harness().wait(3); // hands off: the loading scene gets its time
        } else {
            harness().frames(uniform(1, 120));
        }
        if (!fingerDown) {
            ASSERT_FALSE(pf::Director::getInstance()->isPaused())
                << "seed " << seed << ": frozen after event " << event;
        }
        const int unlocked = store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0);
        ASSERT_TRUE(unlocked >= 0 && unlocked <= 46) << unlocked;
        if (PlayingScene* floor = player->scene(); floor && !runningTransition()) {
            const std::string broken = brokenInvariant(floor, !fingerDown);
            ASSERT_TRUE(broken.empty()) << "seed " << seed << ", after event " << event << ": " << broken;
        }
    }
    // The finger lifts: a game held by a finger on the loading scene goes on again.
    if (fingerDown) harness().touchUp(finger.x, finger.y);
    ASSERT_FALSE(pf::Director::getInstance()->isPaused()) << "seed " << seed << ": frozen at the end";
    for (const std::string& kind : seen) std::cout << kind << " ";
    std::cout << "\n";
    // The random finger found its way through the game.
    EXPECT_TRUE(seen.count("MainScene") && seen.count("SelectionScene") && seen.count("PlayingScene"))
        << "seed " << seed << ": " << seen.size() << " kinds of scene seen";
}

TEST_F(TouchFuzz, RandomTouchesAcrossTheWholeGameBreakNothing) { fuzzWholeGame(31337, 6000); }

// A long soak over many seeds, levels and whole games, run only when SCOOPALO_FUZZ_SOAK names the number of seeds.
TEST_F(TouchFuzz, SoakOverManySeedsAndLevels) {
    const char* seeds = std::getenv("SCOOPALO_FUZZ_SOAK");
    if (!seeds) GTEST_SKIP() << "set SCOOPALO_FUZZ_SOAK=<seeds> to soak";
    for (unsigned seed = 1; seed <= unsigned(std::atoi(seeds)); ++seed) {
        for (int level : {1, 11, 21, 31, 41, 45}) {
            const std::string name = "level " + std::to_string(level) + " seed " + std::to_string(seed);
            fuzz({name.c_str(), level, seed * 1000 + unsigned(level), 3000});
            if (HasFatalFailure()) return;
            if (seed % 5 == 0) fuzz({(name + " drawn").c_str(), level, seed * 1000 + unsigned(level) + 1, 400, true});
            if (HasFatalFailure()) return;
        }
        fuzzWholeGame(seed, 8000);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, TouchFuzz, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
