// Actions made of actions: sequence, spawn, repeat and repeat-forever.
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
// A child whose end lies within a microsecond of the current time counts as ended.
constexpr double END_SLACK = 1e-6;

// How far through an action that has not ended is: below 1 even where a long action's last
// microsecond would round to 1 as a float, so that 1 comes only with its end.
float partway(double elapsed, double duration) {
    return std::min(float(elapsed / duration), std::nextafter(1.0f, 0.0f));
}

void keepActions(const std::vector<FiniteTimeAction*>& given, std::vector<RefPtr<FiniteTimeAction>>& kept) {
    kept.clear();
    kept.reserve(given.size());
    for (FiniteTimeAction* action : given)
        if (action) kept.emplace_back(action);
}
} // namespace

// --- sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    keepActions(actions, actions_);
    float total = 0;
    for (const auto& action : actions_) total += action->getDuration();
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float dt) { ActionInterval::step(dt); }

// Brings every action up to time t * d: the ones that end by then finish (t = 1) and the next
// one starts in the same call, so time left over from one goes into the next.
void Sequence::update(float t) {
    const double now = double(t) * double(duration_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        const double d = double(action->getDuration());
        // The last action ends with the sequence; the others when their time is up.
        const bool last = current_ + 1 == actions_.size();
        const bool ends = last ? t == 1.0f : now + END_SLACK >= currentStart_ + d;
        if (!ends) {
            if (d > 0) action->update(partway(now - currentStart_, d));
            return;
        }
        action->update(1.0f);
        if (!target_) return; // the action stopped the sequence (or removed its node)
        action->stop();
        currentStart_ += d;
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::abandon() {
    for (auto& action : actions_) action->abandon();
    ActionInterval::abandon();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

// --- spawn ---------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    keepActions(actions, actions_);
    finished_.assign(actions_.size(), false);
    float longest = 0;
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::step(float dt) { ActionInterval::step(dt); }

// Every action runs on its own clock from the same start; the longest ones end with the spawn.
void Spawn::update(float t) {
    const double now = double(t) * double(duration_);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double d = double(action->getDuration());
        const bool longest = action->getDuration() >= duration_;
        const bool ends = longest ? t == 1.0f : now + END_SLACK >= d;
        if (!ends) {
            if (d > 0) action->update(partway(now, d));
            continue;
        }
        action->update(1.0f);
        if (!target_) return;
        action->stop();
        finished_[i] = true;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::abandon() {
    for (auto& action : actions_) action->abandon();
    ActionInterval::abandon();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

// --- repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_count_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::step(float dt) { ActionInterval::step(dt); }

// Round k covers [k, k + 1) inner durations; a round that ends finishes (t = 1) and the next
// starts at once, carrying the time left over.
void Repeat::update(float t) {
    const double innerD = double(inner_->getDuration());
    const double now = double(t) * double(duration_);
    while (target_ && done_count_ < times_) {
        const bool lastRound = done_count_ + 1 == times_;
        const bool ends = lastRound ? t == 1.0f : now + END_SLACK >= double(done_count_ + 1) * innerD;
        if (!ends) break;
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++done_count_;
        if (done_count_ < times_) inner_->startWithTarget(target_);
    }
    if (target_ && done_count_ < times_ && innerD > 0)
        inner_->update(partway(now - double(done_count_) * innerD, innerD));
}

void Repeat::stop() {
    if (done_count_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::abandon() {
    inner_->abandon();
    ActionInterval::abandon();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// --- repeat forever ------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// When the inner action ends, it starts again at once and gets the time left over, as often as
// the step covers whole rounds; a zero-length inner action runs once per step.
void RepeatForever::step(float dt) {
    if (!target_) return;
    elapsed_ += double(dt);
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        const float left = inner_->getOverflow();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) break;
        inner_->step(left);
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::abandon() {
    inner_->abandon();
    ActionInterval::abandon();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

} // namespace pf
