// Gestures as touch events and frames, shared by the test harness and the automation scripts.
#include "core/InputDriver.h"

#include <cmath>

namespace pf {

// A wait under half a frame runs none: 0.008 s gives 0.48, rounded to 0.
int InputDriver::framesFor(double seconds) { return int(std::lround(seconds * FRAMES_PER_SECOND)); }

void InputDriver::frames(int count) {
    for (int i = 0; i < count; ++i) target_.frame();
}

// The frame after each event keeps a tap's down and up in separate frames.
void InputDriver::touch(InputKind kind, Vec2 at) {
    target_.touch(kind, at);
    frames(1);
}

void InputDriver::tap(Vec2 at) {
    touch(InputKind::TouchBegan, at);
    touch(InputKind::TouchEnded, at);
}

void InputDriver::drag(Vec2 from, Vec2 to, int moves) {
    touch(InputKind::TouchBegan, from);
    // Starts at 1 because the down already sits at `from`: x 100 to 200 in 10 moves gives 110,
    // 120, up to 200. With 0 moves the loop, and its division, is skipped.
    for (int i = 1; i <= moves; ++i) {
        const float t = float(i) / float(moves);
        touch(InputKind::TouchMoved, Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    touch(InputKind::TouchEnded, to);
}

void InputDriver::keyRelease(int keyCode) {
    target_.keyReleased(keyCode);
    frames(1);
}

} // namespace pf
