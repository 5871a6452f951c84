// What the window shows: the draw commands of the picture last presented, so that a frame that would
// draw the same picture again presents nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "render/DrawList.h"

namespace host {

class PresentedFrame {
public:
    // The game's list and the host's layers (both in drawing order) draw the picture last remembered.
    bool same(const pf::DrawList& game, const pf::DrawList& layers) const;
    // These lists are what the window shows now.
    void remember(const pf::DrawList& game, const pf::DrawList& layers);
    // The window's picture is gone or stale (exposed, resized, shown again): the next frame presents.
    void forget() { known_ = false; }

private:
    struct Drawn {
        pf::DrawCommand command;
        uint64_t texture = 0; // the texture's serial: a freed texture's address may come back
    };
    static bool sameList(const std::vector<Drawn>& drawn, const pf::DrawList& list);
    static void copy(std::vector<Drawn>& drawn, const pf::DrawList& list);
    std::vector<Drawn> game_, layers_; // their capacity is kept: nothing is allocated in a steady state
    bool known_ = false;
};

} // namespace host
