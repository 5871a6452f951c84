// The scene-graph node: transform, children in z order, visibility, tint, actions and timers.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/NodeChildren.h"

namespace pf {

class Action;
class Scene;
class DrawList;
struct DumpFields;

using TimerCallback = std::function<void(float dt)>;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- transform ---------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; } // the x scale; meaningful when uniform
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Parent space <- node space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // (0, 0, width, height) through the node's transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- look ----------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Opacity as drawn: own opacity times the cascading parent's displayed opacity (0..255).
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    // The displayed colour with the displayed opacity, as a quad of this node is tinted.
    Color4B getDisplayedColor4B() const;
    // When on, this node's opacity and colour also multiply its descendants'.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- hierarchy -------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // The child's exit hooks run while it is still a child; then (with cleanup) its subtree's actions
    // and timers stop, and it is released.
    virtual void removeChild(Node* child, bool cleanup = true);
    // The last child first, each as removeChild takes it.
    void removeAllChildren();
    // Stops the node's actions and timers (cleanup) and releases it from its parent.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in drawing order (local z, then order of adding). Adding a child of a lower z than
    // the last moves the siblings after it along the list; removing one finds its place by halving
    // and moves the shorter side (those before it or those after it): the first or the last, none.
    const NodeChildren& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene at the root, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name);
    const std::string& getName() const;

    // Counts every change to the shape or drawing order of any tree (children added or removed,
    // local or global z changed), so that what is worked out from the order can be kept until it moves.
    static uint64_t getTreeVersion() { return treeVersion_; }

    // --- life in the running scene -----------------------------------------------------
    // A node lives in three steps: onEnter when its tree joins the running scene (then
    // onEnterTransitionDidFinish), onExit when it leaves, and cleanup when it leaves for good.
    // True while the node is part of the running scene (between onEnter and onExit).
    bool isRunning() const { return running_; }
    // Overrides call the base, which enters or exits the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops every action and timer of this node and its descendants. Not a hook: leaving work
    // belongs in onExit, which has run for the whole subtree before cleanup starts.
    void cleanup();

    // --- actions -------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ------------------------------------------------------------------------
    // Repeats every interval seconds (0 = every frame) until unscheduled. Rescheduling an
    // existing key only changes its interval.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Every-frame update(dt), like a timer of interval 0 keyed "update".
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Pauses/resumes this node's actions and timers (used for nodes outside the running scene).
    void pause();
    void resume();

    // What the frame machinery has ever held for this node: the managers mark it when they first
    // take something for the node, and the mark stays (another manager may still hold something).
    // A node never marked skips their look-ups when it enters, leaves and goes.
    enum RuntimeUse : uint8_t { USES_ACTIONS = 1, USES_TIMERS = 2, USES_LISTENERS = 4 };
    void markRuntimeUse(RuntimeUse use) { runtimeUse_ = uint8_t(runtimeUse_ | use); }
    bool hasRuntimeUse(RuntimeUse use) const { return (runtimeUse_ & use) != 0; }

    // --- drawing -----------------------------------------------------------------------
    // Walks this subtree in drawing order, adding draw commands to the list.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty = true);
    // Adds this node's own draw commands (nothing for a plain node).
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld) {
        (void)list;
        (void)nodeToWorld;
    }

    // --- automation ----------------------------------------------------------------------
    // The class name shown in dumps ("Node", "Sprite", or a game class's own name).
    virtual const char* getDumpClassName() const { return "Node"; }
    // The picture shown in dumps (file path or frame name); empty when the node has none.
    virtual std::string getDumpPicture() const { return {}; }
    // Game classes add their own members here for the automation dump.
    virtual void dumpFields(DumpFields& fields) const { (void)fields; }

protected:
    Node();
    void setParent(Node* parent) { parent_ = parent; }
    // The colour and opacity this node is drawn with in the current visit, flowed down from the
    // parent being visited (cascading); worked out at the start of visit().
    Color4B getVisitColor4B() const { return Color4B{visitColor_.r, visitColor_.g, visitColor_.b, visitOpacity_}; }
    uint8_t getVisitOpacity() const { return visitOpacity_; }
    const Color3B& getVisitColor() const { return visitColor_; }

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false; // pause() called and not yet resumed
    uint8_t runtimeUse_ = 0;
    uint8_t opacity_ = 255;
    uint8_t visitOpacity_ = 255;
    Node* parent_ = nullptr;
    NodeChildren children_; // in drawing order, each retained
    Color3B color_;
    Color3B visitColor_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    uint64_t arrival_ = 0; // when it last took its place among its siblings: their order within a z
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int tag_ = -1;
    std::unique_ptr<std::string> name_; // most nodes have none: they keep a pointer, not a string

private:
    void updateVisitColor();
    void insertChild(Node* child);
    void eraseChild(Node* child);
    static inline uint64_t treeVersion_ = 0;
};

} // namespace pf
