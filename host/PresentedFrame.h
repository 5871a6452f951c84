// What the window shows: the draw commands of the picture last presented, so that a frame that would
// draw the same picture again presents nothing, and one that changes a few places redraws only those.
#pragma once
#include <cstdint>
#include <vector>

#include "render/DrawList.h"
#include "render/PixelBox.h"

namespace pf {
class SdlRenderer;
}

namespace host {

// Where the next picture differs from the one shown, in output pixels: nowhere, in a few areas, or
// all over.
struct Damage {
    static constexpr int MAX_AREAS = 4;
    pf::PixelBox areas[MAX_AREAS];
    int count = 0;
    bool whole = false;
    bool none() const { return !whole && count == 0; }
    // Adds a box: one close to an area already there joins it, and past MAX_AREAS the two areas
    // whose joining adds least are joined.
    void add(const pf::PixelBox& box);
};

class PresentedFrame {
public:
    // The game's list and the host's layers (both in drawing order) draw the picture last remembered.
    bool same(const pf::DrawList& game, const pf::DrawList& layers) const;
    // Where these lists would draw a picture other than the one remembered, on `output`: each quad
    // that moved, changed or went draws anew where it was and where it is; one that moved less than
    // the output's cut to whole pixels draws the same pixels and counts as unchanged. A change of
    // the lists' make-up (a quad more or fewer, a group's fading or clip) is the whole output.
    Damage damage(const pf::DrawList& game, const pf::DrawList& layers, const pf::SdlRenderer& output) const;
    // Draws the lists on `output` where they change its picture and shows them; false, having drawn
    // nothing, when they draw the picture it shows already.
    bool present(const pf::DrawList& game, const pf::DrawList& layers, pf::SdlRenderer& output);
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
    static bool compare(const std::vector<Drawn>& drawn, const pf::DrawList& list, const pf::SdlRenderer& output,
                        Damage& damage);
    static void copy(std::vector<Drawn>& drawn, const pf::DrawList& list);
    std::vector<Drawn> game_, layers_; // their capacity is kept: nothing is allocated in a steady state
    bool known_ = false;
};

} // namespace host
