// The per-node entries of the frame's managers (actions, timers): each node's items in order, recycled.
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pf {

class Node;

// Each target node's items (actions, timers) in the order they came, and the targets in the order
// they first came. While a pass runs over them (a frame's update), no item moves: a dropped one
// leaves an empty slot, closed up when the last pass ends. A forgotten target's entry is flagged
// and goes back among the spares, with its list's room, when a pass next ends: steady frames
// allocate nothing, and a scene of any size leaves in one walk over the entries.
template<class Item>
class TargetRegistry {
public:
    struct Slot {
        Item* item = nullptr; // null once dropped during a pass
        bool fresh = false;   // came during this pass or frame: left alone until clearFresh()
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool removed = false; // forgotten: found no more, recycled when a pass next ends
    };

    TargetRegistry() = default;
    TargetRegistry(const TargetRegistry&) = delete;
    TargetRegistry& operator=(const TargetRegistry&) = delete;

    Entry* find(const Node* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    // The target's entry; a new one (paused as asked, with no items) when it has none.
    Entry* acquire(Node* target, bool paused) {
        if (Entry* entry = find(target)) return entry;
        if (spare_.empty()) spare_.push_back(std::make_unique<Entry>());
        entries_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        Entry* entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
        entry->removed = false;
        byTarget_.emplace(target, entry);
        return entry;
    }

    void add(Entry& entry, Item* item, bool fresh) {
        entry.slots.push_back(Slot{item, fresh});
        hasFresh_ = hasFresh_ || fresh;
    }

    // Takes the item at `index` out of the entry and returns it: its slot goes, or during a pass
    // is only emptied.
    Item* drop(Entry& entry, size_t index) {
        Item* item = entry.slots[index].item;
        if (passes_) {
            entry.slots[index].item = nullptr;
            hasHoles_ = true;
        } else {
            entry.slots.erase(entry.slots.begin() + std::ptrdiff_t(index));
        }
        return item;
    }

    // The target leaves the look-up at once (its node may be on the way out, and a new node may be
    // made at the same address); the caller drops its items.
    void forget(Entry& entry) {
        byTarget_.erase(entry.target);
        entry.removed = true;
        hasForgotten_ = true;
    }

    bool inPass() const { return passes_ > 0; }
    void beginPass() { ++passes_; }
    void endPass() {
        if (--passes_ == 0) tidy();
    }

    // Every item of the entry counts as new until clearFresh() (a target resumed during a frame).
    void markFresh(Entry& entry) {
        for (Slot& slot : entry.slots) slot.fresh = true;
        hasFresh_ = true;
    }
    void clearFresh() {
        if (!hasFresh_) return;
        hasFresh_ = false;
        for (auto& entry : entries_)
            for (Slot& slot : entry->slots) slot.fresh = false;
    }

    // In order of arrival, flagged ones included until the last pass ends.
    const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

private:
    // Closes up emptied slots, and puts forgotten entries among the spares: one pass over the
    // entries, however many went (a whole scene leaving costs a constant per target).
    void tidy() {
        if (hasHoles_) {
            for (auto& entry : entries_) std::erase_if(entry->slots, [](const Slot& slot) { return !slot.item; });
            hasHoles_ = false;
        }
        if (!hasForgotten_) return;
        hasForgotten_ = false;
        size_t kept = 0;
        for (auto& entry : entries_) {
            if (entry->removed && entry->slots.empty()) {
                entry->target = nullptr;
                spare_.push_back(std::move(entry));
            } else {
                hasForgotten_ = hasForgotten_ || entry->removed; // its items are still on their way out
                entries_[kept++] = std::move(entry);
            }
        }
        entries_.resize(kept);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    unsigned passes_ = 0;
    bool hasHoles_ = false;
    bool hasForgotten_ = false;
    bool hasFresh_ = false;
};

} // namespace pf
