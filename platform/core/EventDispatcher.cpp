// The single touch and the keys, delivered to listeners front to back (reverse drawing order).
#include "core/EventDispatcher.h"

#include <algorithm>

#include "base/Log.h"
#include "core/Director.h"
#include "scene/Scene.h"

namespace pf {

namespace {
// Delivers a single touch and key events to registered listeners. Registration stores each
// listener with a reference in entries_; a dispatch takes the indices of one kind in order of
// precedence, reusing a cached order while the tree, the listeners and the running scene are
// unchanged. A listener that accepts the start of a touch becomes a claimer, and that touch's
// moves and end go to the claimers. Hooks may add, remove or dispatch again, so removal just marks
// an entry, and releasing and compacting wait until dispatchDepth_ is back at zero. Nested
// dispatches share order_, calling_ and walk_ as stacks, each cutting back to its own base.
enum Phase { MOVED, ENDED, CANCELLED };
}

EventDispatcher::EventDispatcher() {
    Touch* touch = new Touch();
    touch_ = touch;
    // touch_ holds its own reference by now, so the one that came with new is given up.
    touch->release();
    entries_.reserve(64);
    order_.reserve(64);
    nodeEntries_.reserve(64);
    ranked_.reserve(64);
    walk_.reserve(256);
    claimers_.reserve(8);
    calling_.reserve(16);
    dead_.reserve(16);
    removing_.reserve(16);
}

EventDispatcher::~EventDispatcher() {
    // Three separate sets of references end here: one per claim, one per live registration, and
    // one per removed listener that no sweep has released yet.
    for (EventListenerTouchOneByOne* claimer : claimers_) claimer->release();
    claimers_.clear();
    for (Entry& entry : entries_) {
        if (!entry.alive) continue;
        entry.listener->setRegistered(false);
        entry.listener->release();
    }
    entries_.clear();
    for (EventListener* listener : dead_) listener->release();
    dead_.clear();
}

void EventDispatcher::add(EventListener* listener, bool sceneGraph) {
    if (listener->isRegistered()) {
        logWarn("EventDispatcher", "a listener can be registered only once");
        return;
    }
    // A listener of neither type stays Other: it can be registered and removed, but computeOrder
    // is asked for Touch and Keyboard alone, so it receives nothing.
    Kind kind = Kind::Other;
    if (dynamic_cast<EventListenerTouchOneByOne*>(listener))
        kind = Kind::Touch;
    else if (dynamic_cast<EventListenerKeyboard*>(listener))
        kind = Kind::Keyboard;
    listener->retain();
    listener->setRegistered(true);
    // The listener remembers its slot, so removal finds the entry without a search; compactEntries
    // must rewrite this index whenever it moves an entry.
    listener->dispatcherIndex_ = uint32_t(entries_.size());
    entries_.push_back(Entry{listener, kind, sceneGraph, true});
    if (sceneGraph) byNode_.emplace(listener->getAssociatedNode(), listener);
    ++listenerVersion_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener) return;
    if (!node) {
        logWarn("EventDispatcher", "a scene-graph listener needs a node");
        return;
    }
    // Checked before the node is set: changing the node of a registered listener would leave its
    // byNode_ record under the old key, where forgetNode could no longer find it.
    if (listener->isRegistered()) {
        add(listener, true); // only logs
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    node->markRuntimeUse(Node::USES_LISTENERS);
    add(listener, true);
}

// Negative priorities are served before the scene-graph listeners, zero and above after them.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->isRegistered()) {
        add(listener, false); // only logs
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(priority);
    add(listener, false);
}

// The entry stays (dispatches in progress hold indices into the list) but no longer counts; its
// listener is released by the next sweep.
void EventDispatcher::markRemoved(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    entry.listener->setRegistered(false);
    // The registration's reference passes to dead_, so a listener that removes itself inside its
    // own hook lives until the sweep. listenerVersion_ can stay as it is: a cached order may still
    // name this slot, and isReachable skips it.
    dead_.push_back(entry.listener);
    entry.listener = nullptr;
    ++deadEntries_;
    needsSweep_ = true;
}

// One node may have several listeners, so only the record that matches both node and listener is
// erased.
void EventDispatcher::forgetNode(const Node* node, const EventListener* listener) {
    auto range = byNode_.equal_range(node);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == listener) {
            byNode_.erase(it);
            return;
        }
    }
}

void EventDispatcher::sweep() {
    // Releasing a listener may free a node whose destructor removes further listeners: those are
    // only marked meanwhile, and released in the next round.
    ++dispatchDepth_;
    // The raised depth keeps removals made during a release from starting a sweep inside this one.
    // They land in dead_, which the swap left empty, and set needsSweep_ again for another round.
    while (needsSweep_) {
        needsSweep_ = false;
        removing_.swap(dead_);
        for (size_t i = 0; i < removing_.size(); ++i) removing_[i]->release();
        removing_.clear();
    }
    // Dead entries are closed up once they are half the list: each removal costs a constant.
    if (deadEntries_ > 16 && deadEntries_ * 2 > entries_.size()) compactEntries();
    --dispatchDepth_;
}

void EventDispatcher::compactEntries() {
    // Closes the gaps in place: kept is at most i, so no unread entry is overwritten. The order of
    // registration survives, which computeOrder relies on to break ties. With a dead entry at
    // index 1 of three, the listener at 2 moves to 1. It must not run during a dispatch, whose
    // order_ holds old indices.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].alive) continue;
        entries_[kept] = entries_[i];
        entries_[kept].listener->dispatcherIndex_ = uint32_t(kept);
        ++kept;
    }
    entries_.resize(kept);
    deadEntries_ = 0;
    ++listenerVersion_; // the cached orders hold indices
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    const uint32_t index = listener->dispatcherIndex_;
    if (index >= entries_.size() || entries_[index].listener != listener) return; // another dispatcher's
    if (entries_[index].sceneGraph) forgetNode(listener->getAssociatedNode(), listener);
    markRemoved(entries_[index]);
    // Outside a dispatch this drops the registration's reference at once, so the listener may be
    // gone when the call returns.
    if (dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    auto range = byNode_.equal_range(node);
    if (range.first == range.second) return; // most nodes listen to nothing
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t index = it->second->dispatcherIndex_;
        if (index < entries_.size() && entries_[index].listener == it->second) markRemoved(entries_[index]);
    }
    // The records go before the sweep, because releasing a listener can come back here and change
    // byNode_ while the range is still in use.
    byNode_.erase(range.first, range.second);
    if (dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::removeEventListenersForTree(Node* root) {
    if (!root) return;
    // Climbs from each listener's node to its ancestors instead of walking the whole tree, so the
    // cost follows the number of entries and their depth. Listeners on nodes already detached from
    // root are left alone.
    for (Entry& entry : entries_) {
        if (!entry.alive || !entry.sceneGraph) continue;
        const Node* node = entry.listener->getAssociatedNode();
        for (const Node* n = node; n; n = n->getParent()) {
            if (n == root) {
                // Must come before markRemoved, which clears entry.listener.
                forgetNode(node, entry.listener);
                markRemoved(entry);
                break;
            }
        }
    }
    if (dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (Entry& entry : entries_) markRemoved(entry);
    byNode_.clear();
    // The touch is dropped without any cancel hook; its later moves and end are ignored because
    // touchDown_ is false.
    releaseClaimers();
    touchDown_ = false;
    if (dispatchDepth_ == 0 && needsSweep_) sweep();
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (const Entry& entry : entries_)
        if (entry.alive) ++count;
    return count;
}

// Gives every node of the running scene its place in the tree walk (children with negative z,
// the node, the other children; equal z in the order of adding) and ranks the listeners on it.
void EventDispatcher::rankTree(const Node* node, uint32_t& counter) {
    // The children occupy walk_ from begin to end, and deeper calls push beyond that and cut back.
    // Indices are used because a push may move the vector's storage.
    const size_t begin = walk_.size();
    for (Node* child : node->getChildren()) walk_.push_back(child);
    const size_t end = walk_.size();
    for (size_t i = begin + 1; i < end; ++i) { // stable: usually already in order
        const Node* moving = walk_[i];
        size_t j = i;
        for (; j > begin && walk_[j - 1]->getLocalZOrder() > moving->getLocalZOrder(); --j) walk_[j] = walk_[j - 1];
        walk_[j] = moving;
    }
    // Children a, b, c with local z 0, -1, 0 are sorted to b, a, c; if they are leaves and counter
    // starts at 0, b gets 0, the node 1, a 2 and c 3.
    size_t i = begin;
    for (; i < end && walk_[i]->getLocalZOrder() < 0; ++i) rankTree(walk_[i], counter);
    const uint32_t drawIndex = counter++;
    // nodeEntries_ must already be sorted by node for this binary search; it yields every listener
    // on the node.
    auto range = std::equal_range(nodeEntries_.begin(), nodeEntries_.end(), NodeEntry{node, 0},
                                  [](const NodeEntry& a, const NodeEntry& b) { return a.node < b.node; });
    for (auto it = range.first; it != range.second; ++it)
        ranked_.push_back(Ranked{node->getGlobalZOrder(), drawIndex, it->entry});
    for (; i < end; ++i) rankTree(walk_[i], counter);
    walk_.resize(begin);
}

void EventDispatcher::computeOrder(Kind kind) {
    // The order follows the trees and the listeners: while neither has changed, the last one holds.
    OrderCache& cache = kind == Kind::Touch ? touchOrder_ : keyOrder_;
    const Node* running = Director::getInstance()->getRunningScene();
    if (cache.treeVersion == Node::getTreeVersion() && cache.listenerVersion == listenerVersion_ &&
        cache.scene == running) {
        order_.insert(order_.end(), cache.order.begin(), cache.order.end());
        return;
    }
    // Results are appended, since an outer dispatch may still be reading its own part of order_
    // below first.
    const size_t first = order_.size();
    nodeEntries_.clear();
    ranked_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.alive && entry.kind == kind && entry.sceneGraph)
            nodeEntries_.push_back(NodeEntry{entry.listener->getAssociatedNode(), i});
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without scene-graph listeners the tree walk is spared. Listeners whose node is outside the
    // running scene are not ranked, so they are missing from the order.
    if (scene && !nodeEntries_.empty()) {
        std::sort(nodeEntries_.begin(), nodeEntries_.end(), [](const NodeEntry& a, const NodeEntry& b) {
            return a.node != b.node ? a.node < b.node : a.entry < b.entry;
        });
        uint32_t counter = 0;
        walk_.clear();
        rankTree(scene, counter);
        // Drawn last first (the highest global z, then the latest in the walk); on one node, the
        // listener added last first.
        std::sort(ranked_.begin(), ranked_.end(), [](const Ranked& a, const Ranked& b) {
            if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
            return a.drawIndex != b.drawIndex ? a.drawIndex > b.drawIndex : a.entry > b.entry;
        });
    }
    // Lower numbers come first, and equal ones go by age, oldest first, the reverse of listeners
    // sharing a node. Comparing the index also makes the result definite, as std::sort is not
    // stable.
    auto byPriority = [this](uint32_t a, uint32_t b) {
        int pa = entries_[a].listener->getFixedPriority(), pb = entries_[b].listener->getFixedPriority();
        return pa != pb ? pa < pb : a < b;
    };
    // The order has three parts. With fixed priorities 0, -5 and -10 and one node listener, it is
    // -10, -5, the node listener, 0. start marks the part being sorted, so the others keep their
    // places.
    size_t start = order_.size();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.alive && entry.kind == kind && !entry.sceneGraph && entry.listener->getFixedPriority() < 0)
            order_.push_back(i);
    }
    std::sort(order_.begin() + static_cast<std::ptrdiff_t>(start), order_.end(), byPriority);
    for (const Ranked& r : ranked_) order_.push_back(r.entry);
    start = order_.size();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.alive && entry.kind == kind && !entry.sceneGraph && entry.listener->getFixedPriority() >= 0)
            order_.push_back(i);
    }
    std::sort(order_.begin() + static_cast<std::ptrdiff_t>(start), order_.end(), byPriority);
    cache.order.assign(order_.begin() + static_cast<std::ptrdiff_t>(first), order_.end());
    cache.treeVersion = Node::getTreeVersion();
    cache.listenerVersion = listenerVersion_;
    cache.scene = running;
}

bool EventDispatcher::isReachable(const Entry& entry, bool needVisible) const {
    // Asked again just before each call, because the order does not account for enabled or visible
    // state and an earlier hook may have changed either.
    if (!entry.alive || !entry.listener->isEnabled()) return false;
    if (!entry.sceneGraph) return true;
    const Node* node = entry.listener->getAssociatedNode();
    if (!node || !node->isRunning()) return false;
    // Touches need the node and all its ancestors visible; keys pass needVisible as false and
    // reach hidden nodes too.
    if (needVisible)
        for (const Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
    return true;
}

bool EventDispatcher::isClaimer(const EventListener* listener) const {
    return std::find(claimers_.begin(), claimers_.end(), listener) != claimers_.end();
}

void EventDispatcher::releaseClaimers() {
    for (size_t i = 0; i < claimers_.size(); ++i) claimers_[i]->release();
    claimers_.clear();
}

void EventDispatcher::dispatchTouchBegan(const Vec2& location) {
    if (ignored_) return;
    // There is only one touch, so a second start first cancels the running one at its last
    // position.
    if (touchDown_) {
        touch_->setTouchInfo(touch_->getLocation(), false);
        dispatchToClaimers(CANCELLED);
    }
    // The aim correction is worked out once and kept for the whole touch. If aim_ turns (100, 50)
    // into (110, 50), the shift is (10, 0), and a later move to (120, 60) is reported as (130,
    // 60).
    aimShift_ = aim_ ? aim_(location) - location : Vec2::ZERO;
    touch_->setTouchInfo(location + aimShift_, true);
    touchDown_ = true;
    ++dispatchDepth_;
    const size_t base = order_.size();
    computeOrder(Kind::Touch);
    const size_t end = order_.size();
    for (size_t i = base; i < end; ++i) {
        // Entries are looked up by index on each pass, since a hook that adds a listener can make
        // entries_ reallocate. The new listener is not part of this dispatch.
        const uint32_t index = order_[i];
        if (!isReachable(entries_[index], true)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entries_[index].listener);
        if (!listener->onTouchBegan) continue;
        event_.reset();
        const bool claimed = listener->onTouchBegan(touch_.get(), &event_);
        if (!touchDown_) break; // the touch was cancelled from inside the hook
        // A listener that removed itself in the hook gets no claim. A claim holds its own
        // reference, and several listeners can claim one touch as long as none of them swallows
        // it.
        if (claimed && entries_[index].alive) {
            listener->retain();
            claimers_.push_back(listener);
            if (listener->isSwallowTouches()) break;
        }
        if (event_.isStopped()) break;
    }
    order_.resize(base);
    if (--dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchToClaimers(int phase) {
    if (!touchDown_) return;
    ++dispatchDepth_;
    const size_t base = calling_.size();
    // Works on a copy with its own references, because hooks may change claimers_ or drop the last
    // other reference to a listener.
    for (EventListenerTouchOneByOne* claimer : claimers_) {
        claimer->retain();
        calling_.push_back(claimer);
    }
    const size_t end = calling_.size();
    if (phase != MOVED) { // the touch is over before the hooks run
        // With the claims cleared first, a hook that cancels again finds no touch, and one that
        // starts a new touch does not mix its claimers with these.
        releaseClaimers();
        touchDown_ = false;
    }
    for (size_t i = base; i < end; ++i) {
        EventListenerTouchOneByOne* listener = calling_[i];
        // An earlier hook may have called cancelTouchForOthers, after which the others get no more
        // moves. The end phases skip this test, as their claims are already cleared.
        if (phase == MOVED && !isClaimer(listener)) continue; // handed over meanwhile
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        const Node* node = listener->getAssociatedNode();
        if (node && !node->isRunning()) continue;
        event_.reset();
        if (phase == MOVED && listener->onTouchMoved)
            listener->onTouchMoved(touch_.get(), &event_);
        else if (phase == ENDED && listener->onTouchEnded)
            listener->onTouchEnded(touch_.get(), &event_);
        else if (phase == CANCELLED && listener->onTouchCancelled)
            listener->onTouchCancelled(touch_.get(), &event_);
        if (event_.isStopped()) break;
    }
    for (size_t i = base; i < end; ++i) calling_[i]->release();
    calling_.resize(base);
    if (--dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchTouchMoved(const Vec2& location) {
    if (ignored_ || !touchDown_) return;
    touch_->setTouchInfo(location + aimShift_, false);
    dispatchToClaimers(MOVED);
}

void EventDispatcher::dispatchTouchEnded(const Vec2& location) {
    if (ignored_ || !touchDown_) return;
    touch_->setTouchInfo(location + aimShift_, false);
    dispatchToClaimers(ENDED);
}

void EventDispatcher::dispatchTouchCancelled(const Vec2& location) {
    if (ignored_ || !touchDown_) return;
    touch_->setTouchInfo(location + aimShift_, false);
    dispatchToClaimers(CANCELLED);
}

bool EventDispatcher::isTouchActive() const { return touchDown_; }

// Hands the touch to keeper alone. With claimers A, B, C and keeper B, A and C are cancelled and B
// stays. A keeper that had no claim gains one without onTouchBegan being called. If keeper is
// null, unregistered or no touch listener, everyone is cancelled and the touch stays down with no
// claimers.
void EventDispatcher::cancelTouchForOthers(EventListener* keeper) {
    if (!touchDown_) return;
    auto* kept = dynamic_cast<EventListenerTouchOneByOne*>(keeper);
    if (kept && !kept->isRegistered()) kept = nullptr;
    ++dispatchDepth_;
    const size_t base = calling_.size();
    bool keptWasClaimer = false;
    for (EventListenerTouchOneByOne* claimer : claimers_) {
        if (claimer == kept)
            keptWasClaimer = true;
        else
            calling_.push_back(claimer); // its claim reference moves to calling_
    }
    // claimers_ is settled before any hook runs, so a move dispatch in progress already sees the
    // new state through isClaimer.
    claimers_.clear();
    if (kept) {
        if (!keptWasClaimer) kept->retain();
        claimers_.push_back(kept);
    }
    const size_t end = calling_.size();
    for (size_t i = base; i < end; ++i) {
        EventListenerTouchOneByOne* listener = calling_[i];
        // Unlike dispatchToClaimers, this ignores the enabled state and a stopped event, so one
        // listener cannot keep the cancel from the next.
        if (!listener->isRegistered() || !listener->onTouchCancelled) continue;
        event_.reset();
        listener->onTouchCancelled(touch_.get(), &event_);
    }
    for (size_t i = base; i < end; ++i) calling_[i]->release();
    calling_.resize(base);
    if (--dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::setTouchesIgnored(bool ignored) {
    // A touch that is down is cancelled first: once ignored_ is set its end would be dropped, and
    // the claimers would wait for it in vain. Keys are not affected by ignored_.
    if (ignored && touchDown_) {
        touch_->setTouchInfo(touch_->getLocation(), false);
        dispatchToClaimers(CANCELLED);
    }
    ignored_ = ignored;
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    // Keys have no claimers: a release goes to whichever listeners are reachable at that moment,
    // whether or not they saw the press, until one stops the event.
    ++dispatchDepth_;
    const size_t base = order_.size();
    computeOrder(Kind::Keyboard);
    const size_t end = order_.size();
    for (size_t i = base; i < end; ++i) {
        const uint32_t index = order_[i];
        if (!isReachable(entries_[index], false)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entries_[index].listener);
        event_.reset();
        if (pressed && listener->onKeyPressed)
            listener->onKeyPressed(keyCode, &event_);
        else if (!pressed && listener->onKeyReleased)
            listener->onKeyReleased(keyCode, &event_);
        if (event_.isStopped()) break;
    }
    order_.resize(base);
    if (--dispatchDepth_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(keyCode, true); }
void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(keyCode, false); }

} // namespace pf
