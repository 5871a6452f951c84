// Runs every node's actions once per frame; allocates nothing per frame in steady state.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace pf {

class Action;
class Node;

class ActionManager {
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
    size_t getTargetCount() const;
};

} // namespace pf
