// The per-target entries of the frame's managers (timers, actions): found by target, kept in order of arrival, recycled.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace pf {

// Entry holds `Target* target`, `const void* registry` and the flags `paused` and `removed`, and
// empties its own list in reset(). Entries are recycled, with the capacity of their lists, so steady
// frames allocate nothing.
//
// A target keeps one entry pointer for each kind of registry, reached through Slot (static
// get(const Target*) and set(Target*, void*)): the registry that holds it finds its entry there with
// no look-up, which is what a scene's thousands of targets entering and leaving need. Any other
// registry of the kind at the same time (a test's own manager beside the director's), and the null
// target, keep their entries in a hash map.
template<class Target, class Entry, class Slot>
class TargetRegistry {
public:
    TargetRegistry() { byTarget_.reserve(64); }
    ~TargetRegistry() {
        for (Entry* entry : entries_)
            if (!entry->removed && entry->target && Slot::get(entry->target) == entry)
                Slot::set(entry->target, nullptr);
    }
    TargetRegistry(const TargetRegistry&) = delete;
    TargetRegistry& operator=(const TargetRegistry&) = delete;

    Entry* find(const Target* target) const {
        if (target) {
            auto* held = static_cast<Entry*>(Slot::get(target));
            if (held && held->registry == this) return held;
        }
        if (byTarget_.empty()) return nullptr;
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    // The target's entry; a new one (paused as asked, its list empty) when it has none yet.
    Entry* acquire(Target* target, bool paused) {
        if (Entry* entry = find(target)) return entry;
        Entry* entry;
        if (spare_.empty()) {
            entry = makeEntry();
        } else {
            entry = spare_.back();
            spare_.pop_back();
        }
        entry->reset();
        entry->target = target;
        entry->registry = this;
        entry->paused = paused;
        entry->removed = false;
        entries_.push_back(entry);
        if (target && !Slot::get(target))
            Slot::set(target, entry);
        else
            byTarget_.emplace(target, entry);
        return entry;
    }

    // The target leaves the look-up at once (its node may be on the way out, and a new node may be
    // made at the same address); the entry is flagged and goes back to the spares in recycle().
    void forget(Entry* entry) {
        if (entry->target && Slot::get(entry->target) == entry)
            Slot::set(entry->target, nullptr);
        else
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
    // Entries are made in blocks, so that the targets of a scene built in one go have their entries
    // side by side in arrival order (the frame's pass over them then reads memory in order).
    static constexpr size_t BLOCK = 256;
    Entry* makeEntry() {
        if (blockUsed_ == BLOCK) {
            blocks_.push_back(std::make_unique<Entry[]>(BLOCK));
            blockUsed_ = 0;
        }
        return &blocks_.back()[blockUsed_++];
    }

    std::vector<std::unique_ptr<Entry[]>> blocks_;
    size_t blockUsed_ = BLOCK;
    std::vector<Entry*> entries_;
    std::vector<Entry*> spare_;
    std::unordered_map<const Target*, Entry*> byTarget_;
    size_t forgotten_ = 0;
};

} // namespace pf
