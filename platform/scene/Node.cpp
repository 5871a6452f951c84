// The scene-graph node: transform, children in z order, tint, life in the running scene, actions and timers.
#include "scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/Log.h"
#include "base/Prefetch.h"
#include "base/StableBuckets.h"
#include "scene/NodeRuntime.h"
#include "scene/Scene.h"

namespace pf {
namespace {

// Arrival order across the whole program: a later addChild (or z change) sorts after earlier ones.
uint32_t nextArrival() {
    static uint32_t counter = 0;
    return ++counter;
}

// Drawing order: local z first, then arrival.
bool drawsBefore(int zA, uint32_t arrivalA, int zB, uint32_t arrivalB) {
    return zA < zB || (zA == zB && arrivalA < arrivalB);
}

NodeTimers* scheduler() { return nodeRuntime().getScheduler(); }
NodeActions* actionManager() { return nodeRuntime().getActionManager(); }
NodeListeners* eventDispatcher() { return nodeRuntime().getEventDispatcher(); }

// How far ahead of a walk (entering, leaving, ending a tree) children are asked for, and how much
// of each: the state those walks read sits in a node's first lines.
constexpr size_t WALK_LOOKAHEAD = 16;
constexpr size_t WALK_READ_BYTES = 64;    // the flags, the parent and the children
constexpr size_t ENDING_READ_BYTES = 176; // a node's end reads all of a sprite (its strings too)

// Holds a reference to each of a node's children while they are walked, so a callback that removes
// a sibling cannot free it under the walk. The references sit on one stack shared by every walk
// (walks nest as the tree is descended), so entering and leaving a scene allocates nothing once
// the stack has grown to the tree's size.
class RetainedChildren {
public:
    explicit RetainedChildren(const std::vector<Node*>& nodes) : base_(stack().size()) {
        for (size_t i = 0; i < nodes.size() && i < WALK_LOOKAHEAD; ++i) prefetchBytes(nodes[i], WALK_READ_BYTES);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i + WALK_LOOKAHEAD < nodes.size()) prefetchBytes(nodes[i + WALK_LOOKAHEAD], WALK_READ_BYTES);
            nodes[i]->retain();
            stack().push_back(nodes[i]);
        }
        end_ = stack().size();
    }
    RetainedChildren(const RetainedChildren&) = delete;
    RetainedChildren& operator=(const RetainedChildren&) = delete;
    ~RetainedChildren() {
        // A release may end a node whose own going walks again: it stacks above end_ and pops back.
        for (size_t i = base_; i < end_; ++i) stack()[i]->release();
        stack().resize(base_);
    }
    size_t size() const { return end_ - base_; }
    Node* operator[](size_t i) const { return stack()[base_ + i]; }

private:
    static std::vector<Node*>& stack() {
        static auto* nodes = new std::vector<Node*>(); // never destroyed: nodes may go during exit
        return *nodes;
    }
    size_t base_, end_;
};

// A subtree leaving the running scene for good. Its exit walk notes the nodes holding actions or
// timers, and once every exit hook has run, cleaning those is cleaning the whole subtree: the
// subtree is walked once instead of twice. When a hook changed the tree, gave a node its first
// action or timer, or left a node out of the walk, the subtree is walked again to clean it.
struct LeavingWalk {
    const Node* root;
    LeavingWalk* outer; // a subtree leaving from inside another's exit hooks nests in it
    const Node* outerWalker;
    size_t firstNoted;
    uint64_t treeVersion;
    uint64_t marksVersion;
    bool complete = true;
};
LeavingWalk* leavingWalk = nullptr;
// The node of the leaving subtree whose exit is calling its children's: a node called from there
// is in the subtree; one a hook exits on its own is not (and is not noted).
const Node* walkingChildrenOf = nullptr;

// Nodes noted by the leaving walks, each held until it is cleaned; shared by nested walks.
std::vector<Node*>& notedForCleanup() {
    static auto* nodes = new std::vector<Node*>(); // never destroyed: nodes may go during exit
    return *nodes;
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::~Node() {
    // Stop own actions, timers and listeners: nothing may call back into a freed node.
    if (NodeRuntime* d = runtimeUse_ ? NodeRuntime::installed() : nullptr) {
        if (hasRuntimeUse(USES_ACTIONS) && d->getActionManager())
            d->getActionManager()->removeAllActionsFromTarget(this);
        if (hasRuntimeUse(USES_TIMERS) && d->getScheduler()) d->getScheduler()->unscheduleAllForTarget(this);
        if (hasRuntimeUse(USES_LISTENERS) && d->getEventDispatcher())
            d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    std::vector<Node*> children;
    children.swap(children_);
    for (size_t i = 0; i < children.size() && i < WALK_LOOKAHEAD; ++i)
        if (children[i]) prefetchBytes(children[i], ENDING_READ_BYTES);
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + WALK_LOOKAHEAD < children.size() && children[i + WALK_LOOKAHEAD])
            prefetchBytes(children[i + WALK_LOOKAHEAD], ENDING_READ_BYTES);
        if (Node* child = children[i]) {
            child->parent_ = nullptr;
            child->release();
        }
    }
}

// --- transform ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // p -> position + R(clockwise rotation) * S * (p - anchor in points); y points up.
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sn = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const float ax = anchorPoint_.x * contentSize_.width;
    const float ay = anchorPoint_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- look ----------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

namespace {
uint8_t times(uint8_t own, uint8_t parent) { return uint8_t(unsigned(own) * parent / 255); }
Color3B times(const Color3B& own, const Color3B& parent) {
    return Color3B{times(own.r, parent.r), times(own.g, parent.g), times(own.b, parent.b)};
}
} // namespace

// The same product as the visit flows down (the parent's displayed value first), so that a node
// read between frames shows what was drawn.
uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return times(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return times(color_, parent_->getDisplayedColor());
    return color_;
}

Color4B Node::getDisplayedColor4B() const {
    const Color3B color = getDisplayedColor();
    return Color4B{color.r, color.g, color.b, getDisplayedOpacity()};
}

// --- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->setName(name);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logError("Node", "addChild: the child is null");
        return;
    }
    if (child->parent_) {
        logError("Node", "addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        logError("Node", "addChild: a node cannot be its own child");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    // The newest child draws after every sibling of its z or lower: appended, it is in place unless
    // the last child draws above it, and then the list is put back in order when next read.
    if (!children_.empty() && !children_.back()) tidyChildren(); // a hole at the end: look past it
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenNeedSort_ = true;
    child->indexInParent_ = uint32_t(children_.size());
    children_.push_back(child);
    ++treeVersion_;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // The exit hooks may take the child away already: it must outlast them.
    const bool hooksRun = child->running_;
    if (hooksRun) child->retain();
    if (cleanup) child->leaveAndCleanup();
    else if (hooksRun) child->onExit();
    if (child->parent_ == this) detachChild(child);
    if (hooksRun) child->release();
}

// Leaves a hole where the child was (closed when the list is next read), so that taking children
// away one by one costs the same for each, wherever they sit.
void Node::detachChild(Node* child) {
    size_t index = child->indexInParent_;
    if (index >= children_.size() || children_[index] != child)
        index = size_t(std::find(children_.begin(), children_.end(), child) - children_.begin());
    assert(index < children_.size() && "a child is in its parent's list");
    children_[index] = nullptr;
    if (childHoles_ == 0 || index < firstHole_) firstHole_ = uint32_t(index);
    ++childHoles_;
    ++treeVersion_;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    children.swap(children_);
    childHoles_ = 0;
    childrenNeedSort_ = false;
    ++treeVersion_;
    for (Node* child : children) {
        if (!child) continue;
        child->leaveAndCleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->getName() == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setName(const std::string& name) {
    if (name.empty())
        name_.reset();
    else if (name_)
        *name_ = name;
    else
        name_ = std::make_unique<std::string>(name);
}

const std::string& Node::getName() const {
    static const std::string none;
    return name_ ? *name_ : none;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (!parent_) return;
    // Among the siblings as if just added with the new z: moved to the end of the list, like an
    // append, so that the list stays ordered by arrival within each z (see tidyChildren).
    orderOfArrival_ = nextArrival();
    Node* parent = parent_;
    retain();
    parent->detachChild(this);
    parent_ = parent;
    indexInParent_ = uint32_t(parent->children_.size());
    parent->children_.push_back(this);
    parent->childrenNeedSort_ = true;
}

void Node::setGlobalZOrder(float z) {
    if (globalZOrder_ != z) ++treeVersion_;
    globalZOrder_ = z;
}

void Node::tidyChildren() const {
    if (childHoles_) {
        auto kept = std::remove(children_.begin() + firstHole_, children_.end(), nullptr);
        children_.erase(kept, children_.end());
        childHoles_ = 0;
    }
    if (childrenNeedSort_) {
        // Every child that came after the last tidy was appended, in order of arrival, and arrived
        // after all the others: ordering by z alone, stably, gives the order by z then arrival. A
        // handful of z values is sorted in linear time; many fall back to a comparison sort.
        static std::vector<Node*> scratch;
        if (scratch.size() < children_.size()) scratch.resize(children_.size());
        if (!stableBucketSort(children_.data(), children_.size(), scratch.data(),
                              [](const Node* n) { return n->localZOrder_; }))
            std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
                return drawsBefore(a->localZOrder_, a->orderOfArrival_, b->localZOrder_, b->orderOfArrival_);
            });
        childrenNeedSort_ = false;
        firstHole_ = 0;
    }
    for (size_t i = firstHole_; i < children_.size(); ++i) children_[i]->indexInParent_ = uint32_t(i);
    firstHole_ = uint32_t(children_.size());
}

// --- life in the running scene ---------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    {
        const RetainedChildren children(getChildren());
        for (size_t i = 0; i < children.size(); ++i)
            if (Node* child = children[i]; child->parent_ == this && !child->running_) child->onEnter();
    }
    // Actions and timers started before the node joined start now.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    const RetainedChildren children(getChildren());
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pause();
    running_ = false;
    LeavingWalk* walk = leavingWalk;
    const bool inWalk = walk && (this == walk->root || (walkingChildrenOf && parent_ == walkingChildrenOf));
    if (inWalk && hasRuntimeUse(RuntimeUse(USES_ACTIONS | USES_TIMERS))) {
        retain();
        notedForCleanup().push_back(this);
    }
    {
        const RetainedChildren children(getChildren());
        const Node* outerWalker = std::exchange(walkingChildrenOf, inWalk ? this : nullptr);
        for (size_t i = 0; i < children.size(); ++i) {
            Node* child = children[i];
            if (child->parent_ != this) continue;
            const bool wasRunning = child->running_;
            if (wasRunning) child->onExit();
            if (inWalk && (!wasRunning || child->running_)) walk->complete = false; // not walked
        }
        walkingChildrenOf = outerWalker;
    }
    if (hasRuntimeUse(USES_LISTENERS)) eventDispatcher()->removeEventListenersForTarget(this);
}

void Node::cleanupOwn() {
    if (hasRuntimeUse(USES_ACTIONS)) stopAllActions();
    if (hasRuntimeUse(USES_TIMERS)) unscheduleAllCallbacks();
}

void Node::cleanup() {
    cleanupOwn();
    const RetainedChildren children(getChildren());
    for (size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i]; child->parent_ == this) child->cleanup();
}

void Node::leaveAndCleanup() {
    if (!running_) {
        cleanup();
        return;
    }
    retain(); // a hook may take this node away from its holder
    std::vector<Node*>& noted = notedForCleanup();
    LeavingWalk walk{this, leavingWalk, walkingChildrenOf, noted.size(), treeVersion_, marksVersion_};
    leavingWalk = &walk;
    walkingChildrenOf = nullptr;
    onExit();
    leavingWalk = walk.outer;
    walkingChildrenOf = walk.outerWalker;
    const bool walkedAll = walk.complete && !running_ && treeVersion_ == walk.treeVersion &&
                           marksVersion_ == walk.marksVersion;
    const uint64_t versionBeforeCleaning = treeVersion_;
    // Indices, not iterators: a node's going may start a walk of its own, which stacks above and pops back.
    if (walkedAll)
        for (size_t i = walk.firstNoted; i < noted.size(); ++i) noted[i]->cleanupOwn();
    for (size_t i = walk.firstNoted; i < noted.size(); ++i) noted[i]->release();
    noted.resize(walk.firstNoted);
    if (!walkedAll || treeVersion_ != versionBeforeCleaning) cleanup();
    release();
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node", "runAction: the action is null");
        return nullptr;
    }
    actionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    if (action) actionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- timers --------------------------------------------------------------------------------------

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    scheduler()->schedule(callback, this, interval, NodeTimers::REPEAT_FOREVER, 0.0f, !running_ || paused_, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    scheduler()->schedule(callback, this, 0.0f, 0, delay, !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.0f, "update");
}

void Node::unscheduleUpdate() { unschedule("update"); }

// Only targets that already have timers or actions are touched: what is started later asks for
// its paused state itself, so a node leaving the scene adds nothing to either manager.
void Node::pause() {
    paused_ = true;
    if (hasRuntimeUse(USES_TIMERS)) scheduler()->pauseTarget(this);
    if (hasRuntimeUse(USES_ACTIONS)) actionManager()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    if (hasRuntimeUse(USES_TIMERS)) scheduler()->resumeTarget(this);
    if (hasRuntimeUse(USES_ACTIONS)) actionManager()->resumeTarget(this);
}

// --- drawing -------------------------------------------------------------------------------------

namespace {
// The node whose children are being visited: a child takes its displayed colour from it.
const Node* visiting = nullptr;
// How far ahead of the walk siblings are asked for, and how much of each (a sprite's drawing state).
constexpr size_t VISIT_LOOKAHEAD = 4;
constexpr size_t VISIT_READ_BYTES = 164; // a sprite up to its flips
} // namespace

void Node::updateVisitColor() {
    if (parent_ && parent_ == visiting) {
        visitOpacity_ = parent_->cascadeOpacity_ ? times(opacity_, parent_->visitOpacity_) : opacity_;
        visitColor_ = parent_->cascadeColor_ ? times(color_, parent_->visitColor_) : color_;
    } else { // the walk starts here: read it up the tree once
        visitOpacity_ = getDisplayedOpacity();
        visitColor_ = getDisplayedColor();
    }
}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    updateVisitColor();
    if (childHoles_ || childrenNeedSort_) tidyChildren();
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    const Node* outer = visiting;
    visiting = this;
    // A sibling is asked for two visits ahead: in a big tree the walk is bound by each node's
    // first touch, and this lets the next ones arrive while the present one is drawn.
    for (size_t k = 0; k < VISIT_LOOKAHEAD && k < children_.size(); ++k) prefetchBytes(children_[k], VISIT_READ_BYTES);
    size_t i = 0;
    auto visitChild = [&] {
        if (i + VISIT_LOOKAHEAD < children_.size()) prefetchBytes(children_[i + VISIT_LOOKAHEAD], VISIT_READ_BYTES);
        children_[i]->visit(list, toWorld, parentDirty);
    };
    // Children with negative z draw before this node, the rest after it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) visitChild();
    visiting = outer;
    draw(list, toWorld);
    visiting = this;
    for (; i < children_.size(); ++i) visitChild();
    visiting = outer;
}

} // namespace pf
