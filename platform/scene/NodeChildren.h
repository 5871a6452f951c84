// A node's children: one ordered run of pointers, cheap to take from either end.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace pf {

class Node;

// The children in drawing order, presented as one plain array (begin/end, size, operator[]): only
// the live children are ever seen. The first ones may be taken away by stepping the start of
// the run along the storage, so that removing the first child moves no sibling; the free room
// before the run is given back once it outgrows the run.
class NodeChildren {
public:
    using value_type = Node*;
    using const_iterator = Node* const*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using size_type = size_t;

    const_iterator begin() const { return slots_.data() + first_; }
    const_iterator end() const { return slots_.data() + slots_.size(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return slots_.size() - first_; }
    bool empty() const { return slots_.size() == first_; }
    Node* operator[](size_t i) const { return slots_[first_ + i]; }
    Node* front() const { return slots_[first_]; }
    Node* back() const { return slots_.back(); }

    friend bool operator==(const NodeChildren& a, const std::vector<Node*>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    void insert(size_t i, Node* child) {
        if (i == 0 && first_ > 0)
            slots_[--first_] = child;
        else
            slots_.insert(slots_.begin() + std::ptrdiff_t(first_ + i), child);
    }

    // Moves the shorter side of the run: the siblings before the child, or those after it.
    void erase(size_t i) {
        const size_t n = size();
        if (i + 1 == n) {
            slots_.pop_back();
        } else if (i < n / 2) {
            Node** run = slots_.data() + first_;
            std::move_backward(run, run + i, run + i + 1);
            ++first_;
        } else {
            slots_.erase(slots_.begin() + std::ptrdiff_t(first_ + i));
        }
        if (empty()) {
            slots_.clear();
            first_ = 0;
        } else if (first_ > 16 && first_ > size()) {
            slots_.erase(slots_.begin(), slots_.begin() + std::ptrdiff_t(first_));
            first_ = 0;
        }
    }

    // Hands the children over and leaves this empty.
    NodeChildren release() {
        NodeChildren out;
        std::swap(out.slots_, slots_);
        std::swap(out.first_, first_);
        return out;
    }

private:
    std::vector<Node*> slots_; // [first_, end) are the children
    size_t first_ = 0;
};

} // namespace pf
