// What a node asks of the frame machinery that runs it: its timers, its actions, its listeners and
// the visible area. The director installs its own; the scene graph never reaches up for it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "base/Geometry.h"

namespace pf {

class Action;
class EventListener;
class Node;

using SchedulerCallback = std::function<void(float dt)>;

// A node's timers (the scheduler keeps them).
class NodeTimers {
public:
    virtual ~NodeTimers() = default;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    virtual void schedule(const SchedulerCallback& callback, Node* target, float interval, unsigned repeat, float delay,
                          bool paused, const std::string& key) = 0;
    virtual void unschedule(const std::string& key, Node* target) = 0;
    virtual void unscheduleAllForTarget(Node* target) = 0;
    virtual bool isScheduled(const std::string& key, const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
};

// A node's running actions (the action manager keeps them).
class NodeActions {
public:
    virtual ~NodeActions() = default;
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
};

// A node's touch and key listeners (the event dispatcher keeps them).
class NodeListeners {
public:
    virtual ~NodeListeners() = default;
    virtual void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) = 0;
    virtual void removeEventListener(EventListener* listener) = 0;
    virtual void removeEventListenersForTarget(Node* node) = 0;
};

class NodeRuntime {
public:
    virtual ~NodeRuntime() = default;
    virtual Size getVisibleSize() const = 0;
    virtual NodeTimers* getScheduler() const = 0;
    virtual NodeActions* getActionManager() const = 0;
    virtual NodeListeners* getEventDispatcher() const = 0;

    // The runtime every node uses from now on (not owned); null before a director exists.
    static void install(NodeRuntime* runtime);
    static NodeRuntime* installed();
};

// The installed runtime; a node that needs one before any director exists is a program error.
NodeRuntime& nodeRuntime();

} // namespace pf
