// The one way tests and automation play the game: touches at design points, keys, and frames of
// exactly 1/60 s, each gesture followed by the frames it takes.
#pragma once
#include "base/Geometry.h"
#include "core/Director.h"

namespace pf {

// What the driver plays on: the director in tests, the host's finger routing in automation scripts.
class InputTarget {
public:
    virtual ~InputTarget() = default;
    // One frame of exactly 1/60 s.
    virtual void frame() = 0;
    // One touch event at a design point.
    virtual void touch(InputKind kind, Vec2 at) = 0;
    virtual void keyReleased(int keyCode) = 0;
};

class InputDriver {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    explicit InputDriver(InputTarget& target) : target_(target) {}

    // Frames until `seconds` have passed, rounded to the nearest frame (0.025 s is 2 frames).
    static int framesFor(double seconds);
    void frames(int count);
    void wait(double seconds) { frames(framesFor(seconds)); }
    // One touch event, then one frame.
    void touch(InputKind kind, Vec2 at);
    // Down, frame, up, frame.
    void tap(Vec2 at);
    // Down, `moves` evenly spaced moves ending at `to`, up; a frame after each.
    void drag(Vec2 from, Vec2 to, int moves);
    // A key let go, then one frame.
    void keyRelease(int keyCode);

private:
    InputTarget& target_;
};

} // namespace pf
