// Headless play for tests and automation: fixed 1/60 s frames, touches at design points, keys.
#include "core/Harness.h"

#include <cmath>

#include "core/Director.h"
#include "core/GLView.h"
#include "scene/Scene.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "services/AudioEngine.h"

namespace pf {

Harness::Harness(const std::string& assetRoot) {
    Director* director = Director::getInstance();
    director->reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    FileUtils::getInstance().setAssetRoot(assetRoot);
    AudioEngine::setInstance(AudioEngine::createSilent());
    GLView* view = GLView::createWithRect("Scoopalo", Rect(0, 0, 960, 640));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setRenderer(nullptr);
    director->setAnimationInterval(FRAME);
}

Harness::~Harness() { Director::getInstance()->reset(); }

void Harness::runWithScene(Scene* scene) { Director::getInstance()->runWithScene(scene); }

void Harness::frames(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count; ++i) director->mainLoop(FRAME);
}

void Harness::wait(float seconds) { frames(static_cast<int>(std::lround(seconds / FRAME))); }

namespace {
void queueTouch(InputKind kind, float x, float y) {
    Director::getInstance()->queueInput(InputEvent{kind, Vec2(x, y), 0});
}
} // namespace

void Harness::touchDown(float x, float y) {
    queueTouch(InputKind::TouchBegan, x, y);
    frames(1);
}

void Harness::touchMove(float x, float y) {
    queueTouch(InputKind::TouchMoved, x, y);
    frames(1);
}

void Harness::touchUp(float x, float y) {
    queueTouch(InputKind::TouchEnded, x, y);
    frames(1);
}

void Harness::touchCancel(float x, float y) {
    queueTouch(InputKind::TouchCancelled, x, y);
    frames(1);
}

void Harness::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void Harness::drag(float x1, float y1, float x2, float y2, int moves) {
    touchDown(x1, y1);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touchUp(x2, y2);
}

void Harness::keyRelease(int keyCode) {
    Director::getInstance()->queueInput(InputEvent{InputKind::KeyReleased, Vec2(), keyCode});
    frames(1);
}

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

} // namespace pf
