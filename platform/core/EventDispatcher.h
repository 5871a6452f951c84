// Delivers the single touch and key releases to listeners, in reverse drawing order.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/RefPtr.h"
#include "scene/EventListener.h"
#include "scene/NodeRuntime.h"

namespace pf {

class Node;

class EventDispatcher : public NodeListeners {
public:
    EventDispatcher();
    ~EventDispatcher();
    // Scene-graph priority: tried in reverse drawing order of their nodes (drawn last first: the
    // highest global z, then the latest in the tree walk);
    // skipped while the node is not running or it or an ancestor is invisible.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) override;
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener) override;
    void removeEventListenersForTarget(Node* node) override;
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // One touch at a time, at design points. A new down while a touch is active cancels the old one.
    void dispatchTouchBegan(const Vec2& location);
    void dispatchTouchMoved(const Vec2& location);
    void dispatchTouchEnded(const Vec2& location);
    void dispatchTouchCancelled(const Vec2& location);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    bool isTouchActive() const;
    // The listener holding the touch hands it over (scroll views take a touch from their children).
    void cancelTouchForOthers(EventListener* keeper);
    // Set while a transition runs: touches are ignored.
    void setTouchesIgnored(bool ignored);
    bool areTouchesIgnored() const { return ignored_; }
    // Where a touch that begins at `location` is taken to begin (a touch just beside a control counts
    // as on it); the rest of that touch keeps the same shift. Unset: every touch is where it lands.
    using TouchAim = std::function<Vec2(const Vec2& location)>;
    void setTouchAim(TouchAim aim) { aim_ = std::move(aim); }
    // Removes the listeners of `root` and of every node below it (a scene that has exited).
    void removeEventListenersForTree(Node* root);

private:
    enum class Kind : uint8_t { Touch, Keyboard, Other };
    struct Entry {
        EventListener* listener = nullptr; // retained while alive; null once removed
        Kind kind{};
        bool sceneGraph = false;
        bool alive = false; // false once removed; the entry is closed up in a later compaction
    };
    // The order to try one kind of listener in, kept while neither the trees nor the listeners change.
    struct OrderCache {
        uint64_t treeVersion = ~uint64_t(0);
        uint64_t listenerVersion = ~uint64_t(0);
        const Node* scene = nullptr;
        std::vector<uint32_t> order;
    };
    struct NodeEntry {
        const Node* node = nullptr;
        uint32_t entry = 0;
    };
    struct Ranked {
        float globalZ = 0; // drawing sorts by global z first, the tree walk second
        uint32_t drawIndex = 0;
        uint32_t entry = 0;
    };

    void add(EventListener* listener, bool sceneGraph);
    void markRemoved(Entry& entry);
    void forgetNode(const Node* node, const EventListener* listener);
    // Releases removed listeners (when no dispatch runs) and closes up dead entries now and then.
    void sweep();
    void compactEntries();
    // Appends to order_ the indices of the listeners of `kind` to try, front to back.
    void computeOrder(Kind kind);
    void rankTree(const Node* node, uint32_t& counter);
    bool isReachable(const Entry& entry, bool needVisible) const;
    bool isClaimer(const EventListener* listener) const;
    void dispatchKey(int keyCode, bool pressed);
    // Sends moved/ended/cancelled to the claimers; ended and cancelled also end the touch.
    void dispatchToClaimers(int phase);
    void releaseClaimers();

    std::vector<Entry> entries_;
    std::unordered_multimap<const Node*, EventListener*> byNode_; // alive scene-graph listeners
    OrderCache touchOrder_, keyOrder_;
    uint64_t listenerVersion_ = 0; // changes when a listener is added or entries move
    size_t deadEntries_ = 0;
    std::vector<EventListener*> removing_;
    std::vector<uint32_t> order_;
    std::vector<NodeEntry> nodeEntries_;
    std::vector<Ranked> ranked_;
    std::vector<const Node*> walk_;
    std::vector<EventListenerTouchOneByOne*> claimers_; // retained
    std::vector<EventListenerTouchOneByOne*> calling_;  // retained while their hooks run
    std::vector<EventListener*> dead_;                  // swept, waiting for their release
    RefPtr<Touch> touch_;
    TouchAim aim_;
    Vec2 aimShift_; // what the aim moved the touch down by; the touch's later points move alike
    Event event_;
    int dispatchDepth_ = 0;
    bool needsSweep_ = false;
    bool touchDown_ = false;
    bool ignored_ = false;
};

} // namespace pf
