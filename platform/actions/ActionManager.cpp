// The action manager: every node's running actions, stepped once per frame without allocating.
#include "actions/ActionManager.h"

#include "actions/Action.h"
#include "scene/Node.h"

namespace pf {

ActionManager::~ActionManager() { removeAllActions(); }

// An action added during the frame's update is first stepped in the next frame.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Targets::Entry* entry = targets_.acquire(target, paused);
    target->markRuntimeUse(Node::USES_ACTIONS);
    action->retain();
    targets_.add(*entry, action, targets_.inPass());
    action->startWithTarget(target);
}

void ActionManager::drop(Targets::Entry& entry, size_t index) {
    Action* action = targets_.drop(entry, index);
    action->abandon();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Targets::Entry* entry = targets_.find(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].item == action) return drop(*entry, i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Targets::Entry* entry = targets_.find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i)
        if (Action* action = entry->slots[i].item; action && action->getTag() == tag) return drop(*entry, i);
}

void ActionManager::dropEntry(Targets::Entry& entry) {
    targets_.forget(entry);
    for (size_t i = entry.slots.size(); i-- > 0;)
        if (entry.slots[i].item) drop(entry, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Targets::Entry* entry = targets_.find(target)) dropEntry(*entry);
}

// A pass: releasing an action may end a node, which comes back here.
void ActionManager::removeAllActions() {
    targets_.beginPass();
    for (size_t i = 0; i < targets_.entries().size(); ++i)
        if (!targets_.entries()[i]->removed) dropEntry(*targets_.entries()[i]);
    targets_.clearFresh();
    targets_.endPass();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Targets::Entry* entry = targets_.find(target))
        for (const Targets::Slot& slot : entry->slots)
            if (slot.item && slot.item->getTag() == tag) return slot.item;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Targets::Entry* entry = targets_.find(target);
    size_t count = 0;
    if (entry)
        for (const Targets::Slot& slot : entry->slots) count += slot.item != nullptr;
    return count;
}

// A target with no entry yet says it is paused when it adds its first action.
void ActionManager::pauseTarget(Node* target) {
    if (Targets::Entry* entry = targets_.find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Targets::Entry* entry = targets_.find(target)) entry->paused = false;
}

size_t ActionManager::getTargetCount() const {
    size_t count = 0;
    for (const auto& entry : targets_.entries())
        if (!entry->removed && getNumberOfRunningActionsInTarget(entry->target) > 0) ++count;
    return count;
}

// Steps the actions that were running when the frame began. An action, or its target, may be
// removed by whatever a step calls: the action and the node are held for the step.
void ActionManager::update(float dt) {
    targets_.beginPass();
    const size_t targetCount = targets_.entries().size();
    for (size_t t = 0; t < targetCount; ++t) {
        Targets::Entry& entry = *targets_.entries()[t];
        if (entry.removed || entry.paused || entry.slots.empty()) continue;
        Node* target = entry.target;
        target->retain();
        for (size_t i = 0; i < entry.slots.size() && !entry.removed && !entry.paused; ++i) {
            Action* action = entry.slots[i].item;
            if (!action || entry.slots[i].fresh) continue;
            action->retain();
            action->step(dt);
            // The slot may have been emptied (and the list grown) during the step.
            if (i < entry.slots.size() && entry.slots[i].item == action && action->isDone()) {
                action->stop();
                targets_.drop(entry, i);
                action->release();
            }
            action->release();
        }
        target->release();
    }
    targets_.clearFresh();
    targets_.endPass();
}

bool ActionManager::hasRunningActions() const {
    for (const auto& entry : targets_.entries()) {
        if (entry->removed || entry->paused) continue;
        for (const Targets::Slot& slot : entry->slots)
            if (slot.item) return true;
    }
    return false;
}

} // namespace pf
