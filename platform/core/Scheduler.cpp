// The scheduler: keyed timers per target, with catch-up within a frame and no per-frame allocation.
#include "core/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace pf {

void* TimersEntrySlot::get(const Node* node) { return node->getRuntimeEntry(Node::TIMERS_SLOT); }
void TimersEntrySlot::set(Node* node, void* entry) { node->setRuntimeEntry(Node::TIMERS_SLOT, entry); }

namespace {
// A fire due within a microsecond counts as due, so that 1/60 s frames never lose a fire to rounding.
constexpr double DUE_SLACK = 1e-6;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    compact();
    for (Timer* timer : spareTimers_) delete timer;
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry& entry, const std::string& key) const {
    for (Timer* timer : entry.timers)
        if (!timer->removed && timer->key == key) return timer;
    return nullptr;
}

void Scheduler::schedule(const SchedulerCallback& callback, Node* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    interval = std::max(0.0f, interval);
    TargetEntry* entry = targets_.acquire(target, paused);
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
    timer->fresh = inFrame();
    if (timer->fresh) hasFresh_ = true;
    entry->timers.push_back(timer);
}

// Outside an update the timer goes back to the spare list at once; during one it is only
// flagged, so that a callback that unschedules itself keeps running to its end.
void Scheduler::dropTimer(TargetEntry& entry, Timer* timer) {
    timer->removed = true;
    if (updating_) {
        entry.hasHoles = true;
        needsCompact_ = true;
        return;
    }
    std::erase(entry.timers, timer);
    retire(timer);
}

// Back to the spare list; the callback is destroyed last, when every list is consistent again,
// because what it held (a node, say) may call back into the scheduler as it goes.
void Scheduler::retire(Timer* timer) {
    SchedulerCallback dead = std::move(timer->callback);
    timer->callback = nullptr;
    spareTimers_.push_back(timer);
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    TargetEntry* entry = targets_.find(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, key)) dropTimer(*entry, timer);
}

// The target leaves the lookup at once (its node may be on the way out, and a new node may
// be made at the same address).
void Scheduler::dropEntry(TargetEntry* entry) {
    targets_.forget(entry);
    for (Timer* timer : entry->timers) timer->removed = true;
    if (updating_) {
        entry->hasHoles = true;
        needsCompact_ = true;
        return;
    }
    // Outside an update the timers go at once and only the entry waits for a recycling round
    // (a whole pass over every target for each one leaving would make a scene's exit quadratic).
    for (Timer* timer : entry->timers) dying_.push_back(timer);
    entry->timers.clear();
    if (targets_.wantsRecycle()) targets_.recycle();
    retireDying();
}

// Destroys the callbacks of unscheduled timers; one that frees a node may unschedule more.
void Scheduler::retireDying() {
    while (!dying_.empty()) {
        Timer* timer = dying_.back();
        dying_.pop_back();
        retire(timer);
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (TargetEntry* entry = targets_.find(target)) dropEntry(entry);
}

void Scheduler::unscheduleAll() {
    const bool wasUpdating = updating_;
    updating_ = true;
    for (size_t i = 0; i < targets_.entries().size(); ++i)
        if (!targets_.entries()[i]->removed) dropEntry(targets_.entries()[i]);
    updating_ = wasUpdating;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    const TargetEntry* entry = targets_.find(target);
    return entry && findTimer(*entry, key);
}

// A target with no entry yet says it is paused when it schedules its first timer.
void Scheduler::pauseTarget(Node* target) {
    if (TargetEntry* entry = targets_.find(target)) entry->paused = true;
}

// A target resumed during a frame (a node joining the scene from a touch, say) counts from the next one.
void Scheduler::resumeTarget(Node* target) {
    TargetEntry* entry = targets_.find(target);
    if (!entry || !entry->paused) return;
    entry->paused = false;
    if (!inFrame()) return;
    for (Timer* timer : entry->timers) timer->fresh = true;
    hasFresh_ = true;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = targets_.find(target);
    return entry && entry->paused;
}

size_t Scheduler::getTimerCount() const {
    size_t count = 0;
    for (const TargetEntry* entry : targets_.entries())
        for (const Timer* timer : entry->timers)
            if (!timer->removed) ++count;
    return count;
}

// Adds the frame's time, then fires once for each whole interval now due (the first after the
// delay, when there is one). Each fire passes the interval as dt; an interval of 0 fires once a
// frame with the frame's dt. Unscheduling or pausing from a callback ends the catch-up.
void Scheduler::runTimer(TargetEntry& entry, Timer& timer, float dt) {
    auto fire = [&](float fireDt) {
        ++timer.fired;
        // The last fire unschedules first, so that its callback may schedule the key afresh.
        if (timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat) dropTimer(entry, &timer);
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
    frameOpen_ = false;
    compact(); // what a frame without an update (the director paused) left fresh counts from now
    frameOpen_ = true;
}

void Scheduler::update(float dt) {
    updating_ = true;
    const size_t targetCount = targets_.entries().size();
    for (size_t t = 0; t < targetCount; ++t) {
        TargetEntry* entry = targets_.entries()[t];
        for (size_t i = 0; i < entry->timers.size() && !entry->removed && !entry->paused; ++i) {
            Timer* timer = entry->timers[i];
            if (timer->removed || timer->fresh) continue;
            runTimer(*entry, *timer, dt);
        }
    }
    updating_ = false;
    frameOpen_ = false;
    compact();
}

void Scheduler::compact() {
    if (hasFresh_ && !inFrame()) {
        hasFresh_ = false;
        for (TargetEntry* entry : targets_.entries())
            for (Timer* timer : entry->timers) timer->fresh = false;
    }
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (TargetEntry* entry : targets_.entries()) {
        if (!entry->hasHoles) continue;
        for (Timer* timer : entry->timers)
            if (timer->removed) dying_.push_back(timer);
        std::erase_if(entry->timers, [](const Timer* timer) { return timer->removed; });
        entry->hasHoles = false;
    }
    targets_.recycle();
    retireDying();
}

} // namespace pf
