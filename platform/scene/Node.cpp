// The scene-graph node: transform, children in z order, tint, life in the running scene, actions and timers.
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/Trig.h"
#include "scene/NodeRuntime.h"
#include "scene/Scene.h"

namespace pf {
namespace {

NodeTimers* scheduler() { return nodeRuntime().getScheduler(); }
NodeActions* actionManager() { return nodeRuntime().getActionManager(); }
NodeListeners* eventDispatcher() { return nodeRuntime().getEventDispatcher(); }

// Calls `hook` on each child the node had when the walk began and still has when it is reached.
// The children are held meanwhile, since a hook may remove (and so free) any of them.
template<class Hook>
void forEachChildHeld(Node* node, Hook hook) {
    if (node->getChildren().empty()) return;
    const std::vector<RefPtr<Node>> held(node->getChildren().begin(), node->getChildren().end());
    for (Node* child : held)
        if (child->getParent() == node) hook(child);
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
    const NodeChildren children = children_.release();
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
    const float cs = rotation_ == 0 ? 1.0f : cosine(radians);
    const float sn = rotation_ == 0 ? 0.0f : sine(radians);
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
    insertChild(child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// After every sibling of its z or lower, before the higher ones: the newest of its z draws last.
void Node::insertChild(Node* child) {
    const int z = child->localZOrder_;
    auto at = children_.end();
    if (!children_.empty() && children_.back()->localZOrder_ > z)
        at = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int value, const Node* sibling) { return value < sibling->localZOrder_; });
    children_.insert(size_t(at - children_.begin()), child);
    child->arrival_ = ++treeVersion_;
}

void Node::eraseChild(Node* child) {
    // The children are in order of (z, arrival): the child's place is found by halving.
    size_t at = children_.front() == child ? 0 : children_.size() - 1;
    if (at != 0 && children_.back() != child)
        at = size_t(std::lower_bound(children_.begin(), children_.end(), child,
                                     [](const Node* a, const Node* b) {
                                         return a->localZOrder_ < b->localZOrder_ ||
                                                (a->localZOrder_ == b->localZOrder_ && a->arrival_ < b->arrival_);
                                     }) -
                    children_.begin());
    children_.erase(at);
    ++treeVersion_;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // An exit hook may take the child away already: it must outlast them.
    const RefPtr<Node> hold(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    if (child->parent_ != this) return;
    eraseChild(child);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back());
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

// Among the siblings as if just added with the new z: after every one of its z.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    parent_->eraseChild(this);
    localZOrder_ = z;
    parent_->insertChild(this);
}

void Node::setGlobalZOrder(float z) {
    if (globalZOrder_ != z) ++treeVersion_;
    globalZOrder_ = z;
}

// --- life in the running scene ---------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    forEachChildHeld(this, [](Node* child) {
        if (!child->running_) child->onEnter();
    });
    // Actions and timers started before the node joined start now.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildHeld(this, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    pause();
    running_ = false;
    forEachChildHeld(this, [](Node* child) {
        if (child->running_) child->onExit();
    });
    if (hasRuntimeUse(USES_LISTENERS)) eventDispatcher()->removeEventListenersForTarget(this);
}

// No hook runs here, so nothing takes a child away under the walk.
void Node::cleanup() {
    if (hasRuntimeUse(USES_ACTIONS)) stopAllActions();
    if (hasRuntimeUse(USES_TIMERS)) unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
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
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    const Node* outer = visiting;
    visiting = this;
    // Children with negative z draw before this node, the rest after it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(list, toWorld, parentDirty);
    visiting = outer;
    draw(list, toWorld);
    visiting = this;
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld, parentDirty);
    visiting = outer;
}

} // namespace pf
