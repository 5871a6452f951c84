// Timers: callbacks run at an interval (repeating or once) for a target node, with catch-up.
#pragma once
#include <functional>
#include <string>

namespace pf {

class Node;
using SchedulerCallback = std::function<void(float dt)>;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // repeat = 0 runs once; repeat = REPEAT_FOREVER runs until unscheduled. interval 0 = every frame.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    // A timer fires once for each whole interval that has elapsed (catching up within one frame),
    // with dt = the interval. Its first frame counts from the moment of scheduling. Scheduling a
    // key the target already has only changes its interval.
    void schedule(const SchedulerCallback& callback, Node* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Runs due timers of unpaused targets.
    void update(float dt);
    size_t getTimerCount() const;
};

} // namespace pf
