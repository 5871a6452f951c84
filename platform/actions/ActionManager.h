// Runs every node's actions once per frame; allocates nothing per frame in steady state.
#pragma once
#include <cstddef>
#include <vector>

#include "base/TargetRegistry.h"
#include "scene/NodeRuntime.h"

namespace pf {

class Action;
class Node;

// Where a node keeps its actions entry (see TargetRegistry).
struct ActionsEntrySlot {
    static void* get(const Node* node);
    static void set(Node* node, void* entry);
};

class ActionManager : public NodeActions {
public:
    ActionManager();
    ~ActionManager();
    // Retains the action and starts it on the target; paused targets hold it until resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Advances every running action of every unpaused target by dt; finished ones are removed.
    void update(float dt);
    // Targets that have at least one action.
    size_t getTargetCount() const;
    // Drops every action of every target (the director's reset).
    void removeAllActions();

    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

private:
    struct Slot {
        Action* action; // retained; null once removed during an update
        bool fresh;     // added during this update: first stepped next frame
    };
    struct TargetEntry {
        Node* target = nullptr;
        const void* registry = nullptr; // the registry holding it
        std::vector<Slot> slots;
        bool paused = false;
        bool removed = false;  // dropped during an update; recycled afterwards
        bool hasHoles = false; // some slots were emptied during an update
        void reset() {
            slots.clear();
            hasHoles = false;
        }
    };
    void dropSlot(TargetEntry& entry, size_t index);
    void dropEntry(TargetEntry* entry);
    void compact();

    TargetRegistry<Node, TargetEntry, ActionsEntrySlot> targets_; // recycled entries keep their slot capacity
    bool updating_ = false;
    bool needsCompact_ = false;
};

} // namespace pf
