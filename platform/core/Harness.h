// Headless play for tests and automation: frames of exactly 1/60 s, touches at design points, keys.
#pragma once
#include <string>

#include "base/Geometry.h"

namespace pf {

class Scene;

class Harness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Resets the director and caches, points assets at `assetRoot`, installs the silent audio
    // engine, a 960 x 640 view and no renderer.
    explicit Harness(const std::string& assetRoot);
    ~Harness();

    void runWithScene(Scene* scene);
    void frames(int count);
    // Frames of 1/60 s until `seconds` have passed (rounded to the nearest frame).
    void wait(float seconds);
    void touchDown(float x, float y); // then one frame
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel(float x, float y);
    void tap(float x, float y); // down, frame, up, frame
    void drag(float x1, float y1, float x2, float y2, int moves = 10);
    void keyRelease(int keyCode); // then one frame
    Scene* runningScene() const;
};

} // namespace pf
