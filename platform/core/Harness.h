// Headless play for tests: frames of exactly 1/60 s, touches at design points, keys, straight to
// the director through the same input driver that automation scripts use.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "core/InputDriver.h"

namespace pf {

class Scene;

class Harness : private InputTarget {
public:
    static constexpr float FRAME = 1.0f / InputDriver::FRAMES_PER_SECOND;
    // Resets the director and caches, points assets at `assetRoot`, installs the silent audio
    // engine, a 960 x 640 view and no renderer.
    explicit Harness(const std::string& assetRoot);
    ~Harness() override;

    void runWithScene(Scene* scene);
    void frames(int count) { driver_.frames(count); }
    // Frames of 1/60 s until `seconds` have passed (rounded to the nearest frame).
    void wait(float seconds) { driver_.wait(seconds); }
    void touchDown(float x, float y) { driver_.touch(InputKind::TouchBegan, Vec2(x, y)); } // then one frame
    void touchMove(float x, float y) { driver_.touch(InputKind::TouchMoved, Vec2(x, y)); }
    void touchUp(float x, float y) { driver_.touch(InputKind::TouchEnded, Vec2(x, y)); }
    void touchCancel(float x, float y) { driver_.touch(InputKind::TouchCancelled, Vec2(x, y)); }
    void tap(float x, float y) { driver_.tap(Vec2(x, y)); } // down, frame, up, frame
    void drag(float x1, float y1, float x2, float y2, int moves = 10) {
        driver_.drag(Vec2(x1, y1), Vec2(x2, y2), moves);
    }
    void keyRelease(int keyCode) { driver_.keyRelease(keyCode); } // then one frame
    Scene* runningScene() const;

private:
    void frame() override;
    void touch(InputKind kind, Vec2 at) override;
    void keyReleased(int keyCode) override;
    InputDriver driver_{*this};
};

} // namespace pf
