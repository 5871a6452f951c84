// A small scripted player: reads each waiting customer's order from the play scene and builds and serves it through touches only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "core/Director.h"
#include "core/Transition.h"
#include "scene/Scene.h"

namespace pf {
class Harness;
class Node;
}
class Cone;
class PlayingScene;
class SelectionScene;

class ScriptedPlayer {
public:
    // Topping families in the order of the topping table.
    enum Family { BOTTLES = 0, FRUIT, JELLY, SPRINKLES, WAFER };

    // What a customer wants, as read from the order cone in its bubble.
    struct Order {
        int shape = 1;                       // 1..3
        std::string scoop;                   // "btnScoop1".."btnScoop12"
        std::array<std::string, 5> toppings; // by family; empty where none is wanted
    };

    // One customer served by this player, as the player saw the floor when it let go of the cone.
    struct Serve {
        int level = 0;       // the level record's number
        float levelTime = 0; // the level record's time
        float timeLeft = 0;  // the clock's time left at the release
        int servedAfter = 0; // the scene's served count after the serve
        Order order;         // what was handed over
    };

    explicit ScriptedPlayer(pf::Harness& harness);

    // Every serve of this player so far, in order.
    const std::vector<Serve>& serves() const { return serves_; }
    // From now on, while playing a level, the fixed wall clock follows the game's time from `start`
    // (whole seconds), so customers drawn in different seconds differ as they would in real play.
    void clockFollowsPlay(int64_t start) { clockStart_ = start; }
    // From now on the player takes `seconds` (of the game's frames) before each action: putting out a
    // cone, a scoop, choosing a topping family, each topping and handing the cone over. 0, the start,
    // acts at once.
    void setPace(float seconds) { pace_ = seconds; }

    // The layer of class T in the running scene (or in the scene a transition brings in); null if none.
    template<class T>
    static T* current() {
        pf::Scene* running = pf::Director::getInstance()->getRunningScene();
        if (auto* transition = dynamic_cast<pf::TransitionScene*>(running)) running = transition->getInScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }
    // Plays frames (at most `seconds`) until a scene of class T runs with no transition over it.
    template<class T>
    T* waitFor(float seconds) {
        for (int frame = 0; frame <= int(seconds * 60); ++frame) {
            if (current<T>() && !dynamic_cast<pf::TransitionScene*>(pf::Director::getInstance()->getRunningScene()))
                return current<T>();
            if (frame < int(seconds * 60)) waitFrames(1);
        }
        return nullptr;
    }
    // Taps the point where a node's position lies on screen.
    void tapNode(const pf::Node* node);
    // On the level map: waits for the strip to rest, drags it until the level's button is well on
    // screen, and taps the button. True when the play scene of that level has come in.
    bool startLevelOnMap(int level);
    // Where a level button stands on screen now.
    static pf::Vec2 levelButtonOnScreen(SelectionScene* map, int level);

    // Touches a locked scoop tub and waits for the store window to come to rest. False when no tub is locked.
    bool openStore();
    // Scrolls the item's list until it shows and taps it; the store must be open.
    void tapStoreItem(int item);
    // Taps the store's close button and waits for the window to leave.
    void closeStore();
    // Taps the time button, the offer (1..3) and the window's close button, waiting for each move.
    void buyExtraTime(int offer);

    // The play scene running now (also while a transition brings it in); null when there is none.
    PlayingScene* scene() const;

    // A customer stands at the counter with its bubble fully open and can be served.
    bool isWaiting(int slot) const;
    // The order of the customer in the slot (waiting or walking in); nothing when the slot is empty or served.
    std::optional<Order> readOrder(int slot) const;

    // Taps the cone button of `shape` and waits for the cone to pop up. The new cone, or null when
    // no place took it.
    Cone* placeCone(int shape);
    // Drags a scoop of the flavour from its tub onto the cone and lets go. False when the tub cannot be used.
    bool addScoop(Cone* cone, const std::string& scoopName);
    // Shows the family on the topping table (if needed), drags the topping onto the cone's scoop and lets go.
    bool addTopping(Cone* cone, int family, const std::string& ingredientName);
    // Picks up the cone and holds it over the slot's bubble; the finger stays down.
    void holdConeOver(Cone* cone, int slot);
    // Picks up the cone and moves it onto the dustbin lid, then lifts the finger.
    void binCone(Cone* cone);
    // Lifts the finger where it is.
    void release();
    // Puts a new cone of the order's shape on the table and builds the order on it. The cone, or
    // null when it could not be placed; `complete` tells whether every item went on.
    Cone* buildOrder(const Order& order, bool* complete = nullptr);
    // Builds the slot's order on a new cone and hands it over. True when the customer was served.
    bool serveOrder(int slot);
    // Serves waiting customers until the level is over or `maxSeconds` have passed; true when it was won.
    bool playLevel(float maxSeconds = 900);
    // Serves waiting customers until `done` answers true (checked between serves and frames), the
    // play scene is gone or `maxSeconds` have passed; answers `done` at the end.
    bool serveUntil(const std::function<bool()>& done, float maxSeconds);
    // From the level map: starts the level, wins it, passes the loading scene and the level-completed
    // scene and taps Next. True when the map is back.
    bool winLevelFromMap(int level);
    // What a serve pays: 1 coin in the last quarter of the level time up to 4 in the first; a time
    // left on a whole-second quarter limit takes the smaller award.
    static int expectedPay(float levelTime, float timeLeft);

    // Where a node's centre is on screen (design points).
    static pf::Vec2 screenCentre(const pf::Node* node);

private:
    void dragTo(const pf::Vec2& from, const pf::Vec2& to);
    // Plays frames, moving the fixed wall clock along when asked to.
    void waitFrames(int count);
    pf::Harness& harness_;
    pf::Vec2 finger_;
    std::vector<Serve> serves_;
    int64_t clockStart_ = -1;
    float pace_ = 0;
    // Waits the pace before an action.
    void beforeAction() {
        if (pace_ > 0) waitFrames(int(pace_ * 60 + 0.5f));
    }
};
