// The action manager: every node's running actions, stepped once per frame without allocating.
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "scene/Node.h"

namespace pf {

void* ActionsEntrySlot::get(const Node* node) { return node->getRuntimeEntry(Node::ACTIONS_SLOT); }
void ActionsEntrySlot::set(Node* node, void* entry) { node->setRuntimeEntry(Node::ACTIONS_SLOT, entry); }

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = targets_.acquire(target, paused);
    target->markRuntimeUse(Node::USES_ACTIONS);
    action->retain();
    entry->slots.push_back(Slot{action, updating_});
    if (updating_) needsCompact_ = true;
    action->startWithTarget(target);
}

// Forgets the action in this slot; during an update the slot is emptied and closed up later.
void ActionManager::dropSlot(TargetEntry& entry, size_t index) {
    Action* action = entry.slots[index].action;
    if (updating_) {
        entry.slots[index].action = nullptr;
        entry.hasHoles = true;
        needsCompact_ = true;
    } else {
        entry.slots.erase(entry.slots.begin() + std::ptrdiff_t(index));
    }
    action->abandon();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetEntry* entry = targets_.find(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            dropSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = targets_.find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            dropSlot(*entry, i);
            return;
        }
    }
}

// Takes the target out of the lookup at once (its node may be on the way out, and another node
// may be made at the same address); the entry itself is recycled when no update is running.
void ActionManager::dropEntry(TargetEntry* entry) {
    targets_.forget(entry);
    for (size_t i = entry->slots.size(); i-- > 0;)
        if (entry->slots[i].action) dropSlot(*entry, i);
    if (updating_)
        needsCompact_ = true;
    else if (targets_.wantsRecycle())
        targets_.recycle(); // outside an update the slots are gone already: only the entries wait
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (TargetEntry* entry = targets_.find(target)) dropEntry(entry);
}

void ActionManager::removeAllActions() {
    // Entries are only flagged here (releasing an action may end a node, which comes back here).
    const bool wasUpdating = updating_;
    updating_ = true;
    for (size_t i = 0; i < targets_.entries().size(); ++i)
        if (!targets_.entries()[i]->removed) dropEntry(targets_.entries()[i]);
    updating_ = wasUpdating;
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetEntry* entry = targets_.find(target))
        for (const Slot& slot : entry->slots)
            if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = targets_.find(target);
    if (!entry) return 0;
    return size_t(std::count_if(entry->slots.begin(), entry->slots.end(),
                                [](const Slot& slot) { return slot.action != nullptr; }));
}

// A target with no entry yet says it is paused when it adds its first action.
void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = targets_.find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = targets_.find(target)) entry->paused = false;
}

size_t ActionManager::getTargetCount() const {
    size_t count = 0;
    for (const TargetEntry* entry : targets_.entries())
        if (!entry->removed && getNumberOfRunningActionsInTarget(entry->target) > 0) ++count;
    return count;
}

// Steps the actions that were running when the frame began. An action, or its target, may be
// removed by whatever a step calls: the action and the node are held for the step, and emptied
// slots and entries are closed up once the whole pass is over.
void ActionManager::update(float dt) {
    updating_ = true;
    const size_t targetCount = targets_.entries().size();
    for (size_t t = 0; t < targetCount; ++t) {
        TargetEntry* entry = targets_.entries()[t];
        if (entry->removed || entry->paused || entry->slots.empty()) continue;
        Node* target = entry->target;
        target->retain();
        for (size_t i = 0; i < entry->slots.size() && !entry->removed && !entry->paused; ++i) {
            Action* action = entry->slots[i].action;
            if (!action || entry->slots[i].fresh) continue;
            action->retain();
            action->step(dt);
            // The slot may have been emptied (and the vector grown) during the step.
            if (i < entry->slots.size() && entry->slots[i].action == action && action->isDone()) {
                action->stop();
                entry->slots[i].action = nullptr;
                entry->hasHoles = true;
                needsCompact_ = true;
                action->release();
            }
            action->release();
        }
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (TargetEntry* entry : targets_.entries()) {
        for (Slot& slot : entry->slots) slot.fresh = false;
        if (!entry->hasHoles) continue;
        std::erase_if(entry->slots, [](const Slot& slot) { return slot.action == nullptr; });
        entry->hasHoles = false;
    }
    targets_.recycle();
}

} // namespace pf
