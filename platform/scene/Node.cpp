// The scene-graph node: transform, children in z order, tint, life in the running scene, actions and timers.
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Log.h"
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

// Holds a reference to each node of a list while the list is walked, so a callback that removes
// a sibling cannot free it under the walk.
class RetainedList {
public:
    explicit RetainedList(const std::vector<Node*>& nodes) : nodes_(nodes) {
        for (Node* n : nodes_) n->retain();
    }
    ~RetainedList() {
        for (Node* n : nodes_) n->release();
    }
    const std::vector<Node*>& nodes() const { return nodes_; }

private:
    std::vector<Node*> nodes_;
};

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
    if (NodeRuntime* d = NodeRuntime::installed()) {
        if (d->getActionManager()) d->getActionManager()->removeAllActionsFromTarget(this);
        if (d->getScheduler()) d->getScheduler()->unscheduleAllForTarget(this);
        if (d->getEventDispatcher()) d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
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

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255;
    return uint8_t(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return Color3B{uint8_t(r), uint8_t(g), uint8_t(b)};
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
    if (child && child->parent_ == this) child->name_ = name;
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
    // Insert after every child that draws before it: children_ stays in drawing order.
    auto pos = std::find_if(children_.begin(), children_.end(), [&](const Node* other) {
        return !drawsBefore(other->localZOrder_, other->orderOfArrival_, localZOrder, child->orderOfArrival_);
    });
    children_.insert(pos, child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list: look the child up again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (child->running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    // Re-insert among the siblings as if just added with the new z.
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    localZOrder_ = z;
    orderOfArrival_ = nextArrival();
    auto pos = std::find_if(siblings.begin(), siblings.end(), [&](const Node* other) {
        return !drawsBefore(other->localZOrder_, other->orderOfArrival_, z, orderOfArrival_);
    });
    siblings.insert(pos, this);
}

void Node::sortChildrenIfNeeded() const {
    // Children are inserted in drawing order, so the list never needs a separate sort.
    if (!childrenNeedSort_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return drawsBefore(a->localZOrder_, a->orderOfArrival_, b->localZOrder_, b->orderOfArrival_);
    });
    childrenNeedSort_ = false;
}

// --- life in the running scene ---------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    {
        RetainedList children(children_);
        for (Node* child : children.nodes())
            if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Actions and timers started before the node joined start now.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    RetainedList children(children_);
    for (Node* child : children.nodes())
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pause();
    running_ = false;
    {
        RetainedList children(children_);
        for (Node* child : children.nodes())
            if (child->parent_ == this && child->running_) child->onExit();
    }
    eventDispatcher()->removeEventListenersForTarget(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RetainedList children(children_);
    for (Node* child : children.nodes())
        if (child->parent_ == this) child->cleanup();
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node", "runAction: the action is null");
        return nullptr;
    }
    actionManager()->addAction(action, this, !running_);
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
    scheduler()->schedule(callback, this, interval, NodeTimers::REPEAT_FOREVER, 0.0f, !running_, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    scheduler()->schedule(callback, this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.0f, "update");
}

void Node::unscheduleUpdate() { unschedule("update"); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    size_t i = 0;
    // Children with negative z draw before this node, the rest after it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(list, toWorld, parentDirty);
    draw(list, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld, parentDirty);
}

} // namespace pf
