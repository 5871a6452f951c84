// The scheduler: keyed timers per target, with catch-up within a frame and no per-frame allocation.
#include "core/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace pf {

namespace {
// A fire due within a microsecond counts as due, so that 1/60 s frames never lose a fire to rounding.
constexpr double DUE_SLACK = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    unscheduleAll();
    for (Timer* timer : spareTimers_) delete timer;
}

Scheduler::Timer* Scheduler::findTimer(const Targets::Entry& entry, const std::string& key) const {
    for (const Targets::Slot& slot : entry.slots)
        if (slot.item && slot.item->key == key) return slot.item;
    return nullptr;
}

void Scheduler::schedule(const SchedulerCallback& callback, Node* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    interval = std::max(0.0f, interval);
    Targets::Entry* entry = targets_.acquire(target, paused);
    if (target) target->markRuntimeUse(Node::USES_TIMERS);
    if (Timer* existing = findTimer(*entry, key)) {
        existing->interval = interval;
        return;
    }
    Timer* timer;
    if (spareTimers_.empty()) {
        timer = new Timer();
    } else {
        timer = spareTimers_.back();
        spareTimers_.pop_back();
    }
    timer->callback = callback;
    timer->key = key;
    timer->elapsed = 0;
    timer->interval = interval;
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->fired = 0;
    timer->delayDone = timer->delay <= 0;
    timer->removed = false;
    targets_.add(*entry, timer, inFrame());
}

// The timer leaves its target's list at once. Its callback is destroyed once no update runs (a
// callback that unschedules itself runs to its end) and every list is consistent, because what it
// held (a node, say) may call back into the scheduler as it goes.
void Scheduler::drop(Targets::Entry& entry, size_t index) {
    Timer* timer = targets_.drop(entry, index);
    timer->removed = true;
    dying_.push_back(timer);
}

// Destroys the callbacks of unscheduled timers, once no update runs; one that frees a node may
// unschedule more.
void Scheduler::retireDying() {
    while (!dying_.empty() && !targets_.inPass()) {
        Timer* timer = dying_.back();
        dying_.pop_back();
        const SchedulerCallback dead = std::move(timer->callback);
        timer->callback = nullptr;
        spareTimers_.push_back(timer);
    }
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    Targets::Entry* entry = targets_.find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].item && entry->slots[i].item->key == key) {
            drop(*entry, i);
            break;
        }
    retireDying();
}

void Scheduler::dropEntry(Targets::Entry& entry) {
    targets_.forget(entry);
    for (size_t i = entry.slots.size(); i-- > 0;)
        if (entry.slots[i].item) drop(entry, i);
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (Targets::Entry* entry = targets_.find(target)) dropEntry(*entry);
    retireDying();
}

void Scheduler::unscheduleAll() {
    targets_.beginPass();
    for (size_t i = 0; i < targets_.entries().size(); ++i)
        if (!targets_.entries()[i]->removed) dropEntry(*targets_.entries()[i]);
    targets_.endPass();
    retireDying();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    const Targets::Entry* entry = targets_.find(target);
    return entry && findTimer(*entry, key);
}

// A target with no entry yet says it is paused when it schedules its first timer.
void Scheduler::pauseTarget(Node* target) {
    if (Targets::Entry* entry = targets_.find(target)) entry->paused = true;
}

// A target resumed during a frame (a node joining the scene from a touch, say) counts from the next one.
void Scheduler::resumeTarget(Node* target) {
    Targets::Entry* entry = targets_.find(target);
    if (!entry || !entry->paused) return;
    entry->paused = false;
    if (inFrame()) targets_.markFresh(*entry);
}

bool Scheduler::isTargetPaused(const Node* target) const {
    const Targets::Entry* entry = targets_.find(target);
    return entry && entry->paused;
}

size_t Scheduler::getTimerCount() const {
    size_t count = 0;
    for (const auto& entry : targets_.entries())
        for (const Targets::Slot& slot : entry->slots) count += slot.item != nullptr;
    return count;
}

// Adds the frame's time, then fires once for each whole interval now due (the first after the
// delay, when there is one). Each fire passes the interval as dt; an interval of 0 fires once a
// frame with the frame's dt. Unscheduling or pausing from a callback ends the catch-up.
void Scheduler::runTimer(Targets::Entry& entry, Timer& timer, float dt) {
    auto fire = [&](float fireDt) {
        ++timer.fired;
        // The last fire unschedules first, so that its callback may schedule the key afresh.
        if (timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat)
            for (size_t i = 0; i < entry.slots.size(); ++i)
                if (entry.slots[i].item == &timer) drop(entry, i);
        timer.callback(fireDt);
    };
    auto live = [&] { return !timer.removed && !entry.removed && !entry.paused; };

    timer.elapsed += double(dt);
    if (!timer.delayDone) {
        if (timer.elapsed + DUE_SLACK < double(timer.delay)) return;
        timer.elapsed -= double(timer.delay);
        timer.delayDone = true;
        fire(timer.delay);
        if (timer.interval <= 0) timer.elapsed = 0;
        if (timer.interval <= 0 || !live()) return;
    } else if (timer.interval <= 0) {
        timer.elapsed = 0;
        fire(dt);
        return;
    }
    const double interval = double(timer.interval);
    while (live() && timer.elapsed + DUE_SLACK >= interval) {
        timer.elapsed -= interval;
        fire(timer.interval);
    }
}

void Scheduler::beginFrame() {
    targets_.clearFresh(); // what a frame without an update (the director paused) left fresh counts from now
    frameOpen_ = true;
}

void Scheduler::update(float dt) {
    targets_.beginPass();
    const size_t targetCount = targets_.entries().size();
    for (size_t t = 0; t < targetCount; ++t) {
        Targets::Entry& entry = *targets_.entries()[t];
        for (size_t i = 0; i < entry.slots.size() && !entry.removed && !entry.paused; ++i)
            if (Timer* timer = entry.slots[i].item; timer && !entry.slots[i].fresh) runTimer(entry, *timer, dt);
    }
    frameOpen_ = false;
    targets_.clearFresh();
    targets_.endPass();
    retireDying();
}

bool Scheduler::hasRunningTimers() const {
    for (const auto& entry : targets_.entries()) {
        if (entry->removed || entry->paused) continue;
        for (const Targets::Slot& slot : entry->slots)
            if (slot.item) return true;
    }
    return false;
}

} // namespace pf
