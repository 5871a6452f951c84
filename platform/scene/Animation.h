// A frame animation: sprite frames each shown for a delay.
#pragma once
#include <vector>

#include "base/RefPtr.h"
#include "scene/SpriteFrame.h"

namespace pf {

// Holds an ordered list of sprite frames with one delay shared by them all, a loop count and a
// restore flag, for the code that plays the animation to read back. The list keeps its frames
// alive through RefPtr, and createWithSpriteFrames drops null entries before they reach it.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    void addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Restore the sprite's original frame when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    // Covers every loop: 4 frames at a delay of 0.1 with 3 loops give 1.2. No frames or zero loops
    // give 0.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace pf
