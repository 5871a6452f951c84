// Headless play for tests: the director run in fixed 1/60 s frames, touches and keys queued to it.
#include "core/Harness.h"

#include "core/Director.h"
#include "core/GLView.h"
#include "scene/Scene.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "services/AudioEngine.h"

namespace pf {

// The director, the caches and the audio engine are shared by the whole process, so each harness
// first clears what an earlier one left. Two alive at once would drive, and reset, the same
// director.
Harness::Harness(const std::string& assetRoot) {
    Director* director = Director::getInstance();
    director->reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    FileUtils::getInstance().setAssetRoot(assetRoot);
    AudioEngine::setInstance(AudioEngine::createSilent());
    // Null comes back only for a rect without positive width and height, so this fixed size needs
    // no check.
    GLView* view = GLView::createWithRect("Scoopalo", Rect(0, 0, 960, 640));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setRenderer(nullptr);
    director->setAnimationInterval(FRAME);
}

Harness::~Harness() { Director::getInstance()->reset(); }

void Harness::runWithScene(Scene* scene) { Director::getInstance()->runWithScene(scene); }

// Passes a constant step, not measured time, so a run doesn't depend on the machine's speed.
void Harness::frame() { Director::getInstance()->mainLoop(FRAME); }

// Only queues the event; the frame that InputDriver::touch runs next lets the director take it up.
void Harness::touch(InputKind kind, Vec2 at) { Director::getInstance()->queueInput(InputEvent{kind, at, 0}); }

void Harness::keyReleased(int keyCode) {
    Director::getInstance()->queueInput(InputEvent{InputKind::KeyReleased, Vec2(), keyCode});
}

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

} // namespace pf
