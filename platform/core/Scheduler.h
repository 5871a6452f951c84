// Timers: callbacks run at an interval (repeating or once) for a target node, with catch-up.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/TargetRegistry.h"
#include "scene/NodeRuntime.h"

namespace pf {

class Node;

class Scheduler : public NodeTimers {
public:
    Scheduler() = default;
    ~Scheduler();
    // repeat = 0 runs once; repeat = REPEAT_FOREVER runs until unscheduled. interval 0 = every frame.
    // A timer fires once for each whole interval that has elapsed (catching up within one frame),
    // with dt = the interval. Its first frame counts from the moment of scheduling. Scheduling a
    // key the target already has only changes its interval.
    void schedule(const SchedulerCallback& callback, Node* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key) override;
    void unschedule(const std::string& key, Node* target) override;
    void unscheduleAllForTarget(Node* target) override;
    bool isScheduled(const std::string& key, const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const;
    // The frame has begun (its input comes next): a timer scheduled or resumed from now until this
    // frame's update counts from the next frame, since none of this frame's time has passed for it.
    void beginFrame();
    // Runs due timers of unpaused targets; ends the frame begun by beginFrame.
    void update(float dt);
    size_t getTimerCount() const;
    // Some timer of a target that is not paused would run if time passed.
    bool hasRunningTimers() const;
    // Drops every timer (the director's reset).
    void unscheduleAll();

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

private:
    struct Timer {
        SchedulerCallback callback;
        std::string key;
        double elapsed = 0; // time since the last fire (or since scheduling)
        float interval = 0;
        float delay = 0;
        unsigned repeat = 0; // fires after the first; REPEAT_FOREVER for no end
        unsigned fired = 0;
        bool delayDone = true;
        bool removed = false; // unscheduled; its callback goes once no update runs
    };
    using Targets = TargetRegistry<Timer>;
    Timer* findTimer(const Targets::Entry& entry, const std::string& key) const;
    void runTimer(Targets::Entry& entry, Timer& timer, float dt);
    void drop(Targets::Entry& entry, size_t index);
    void dropEntry(Targets::Entry& entry);
    void retireDying();
    bool inFrame() const { return targets_.inPass() || frameOpen_; }

    Targets targets_;
    std::vector<Timer*> spareTimers_;
    std::vector<Timer*> dying_; // unscheduled timers whose callbacks are yet to be destroyed
    bool frameOpen_ = false;    // between beginFrame and the end of update
};

} // namespace pf
