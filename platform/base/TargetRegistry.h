// The per-target entries of the frame's managers (timers, actions): found by target, kept in order of arrival, recycled.
#pragma once
#include <unordered_map>
#include <vector>

namespace pf {

// Entry holds `Target* target` and the flags `paused` and `removed`, and empties its own list in
// reset(). Entries are recycled, with the capacity of their lists, so steady frames allocate nothing.
template<class Target, class Entry>
class TargetRegistry {
public:
    TargetRegistry() { byTarget_.reserve(256); }
    ~TargetRegistry() {
        for (Entry* entry : entries_) delete entry;
        for (Entry* entry : spare_) delete entry;
    }
    TargetRegistry(const TargetRegistry&) = delete;
    TargetRegistry& operator=(const TargetRegistry&) = delete;

    Entry* find(const Target* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    // The target's entry; a new one (paused as asked, its list empty) when it has none yet.
    Entry* acquire(Target* target, bool paused) {
        if (Entry* entry = find(target)) return entry;
        Entry* entry;
        if (spare_.empty()) {
            entry = new Entry();
        } else {
            entry = spare_.back();
            spare_.pop_back();
        }
        entry->reset();
        entry->target = target;
        entry->paused = paused;
        entry->removed = false;
        entries_.push_back(entry);
        byTarget_.emplace(target, entry);
        return entry;
    }

    // The target leaves the look-up at once (its node may be on the way out, and a new node may be
    // made at the same address); the entry is flagged and goes back to the spares in recycle().
    void forget(Entry* entry) {
        byTarget_.erase(entry->target);
        entry->removed = true;
        ++forgotten_;
    }

    // True once flagged entries make up half the list: recycling then costs a constant per entry
    // forgotten, so a scene of any size leaves in time proportional to its nodes.
    bool wantsRecycle() const { return forgotten_ > 16 && forgotten_ * 2 > entries_.size(); }

    // Puts every flagged entry back among the spares.
    void recycle() {
        forgotten_ = 0;
        size_t kept = 0;
        for (Entry* entry : entries_) {
            if (entry->removed) {
                entry->target = nullptr;
                spare_.push_back(entry);
            } else {
                entries_[kept++] = entry;
            }
        }
        entries_.resize(kept);
    }

    // In order of arrival, flagged ones included until recycle().
    const std::vector<Entry*>& entries() const { return entries_; }

private:
    std::vector<Entry*> entries_;
    std::vector<Entry*> spare_;
    std::unordered_map<const Target*, Entry*> byTarget_;
    size_t forgotten_ = 0;
};

} // namespace pf
