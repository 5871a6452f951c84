// The renderer that draws nothing: it only counts the frames and commands it was handed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/DrawList.h"

namespace pf {

class NullRenderer : public Renderer {
public:
    void drawFrame(DrawList& list) override {
        ++frames_;
        lastCommandCount_ = list.commands().size();
    }
    uint64_t getFrameCount() const { return frames_; }
    size_t getLastCommandCount() const { return lastCommandCount_; }

private:
    uint64_t frames_ = 0;
    size_t lastCommandCount_ = 0;
};

} // namespace pf
