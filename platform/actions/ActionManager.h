// Runs every node's actions once per frame; allocates nothing per frame in steady state.
#pragma once
#include <cstddef>

#include "base/TargetRegistry.h"
#include "scene/NodeRuntime.h"

namespace pf {

class Action;
class Node;

class ActionManager : public NodeActions {
public:
    ActionManager() = default;
    ~ActionManager();
    // Retains the action and starts it on the target; paused targets hold it until resumed.
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeActionByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    // Advances every running action of every unpaused target by dt; finished ones are removed.
    void update(float dt);
    // Targets that have at least one action.
    size_t getTargetCount() const;
    // Some action of a target that is not paused would step if time passed.
    bool hasRunningActions() const;
    // Drops every action of every target (the director's reset).
    void removeAllActions();

    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

private:
    using Targets = TargetRegistry<Action>;
    void drop(Targets::Entry& entry, size_t index);
    void dropEntry(Targets::Entry& entry);

    Targets targets_;
};

} // namespace pf
