// The director: the frame (input, timers, actions, scene change, pool drain, draw) and the running scene.
#include "core/Director.h"

#include <utility>

#include "actions/ActionManager.h"
#include "core/DirectorRuntime.h"
#include "core/EventDispatcher.h"
#include "core/GLView.h"
#include "core/Scheduler.h"
#include "core/Transition.h"
#include "render/DrawList.h"
#include "scene/Scene.h"

namespace pf {

namespace {
constexpr Size DEFAULT_DESIGN_SIZE{960, 640};
// Nodes reach their timers, actions and listeners through the director from the program's start.
[[maybe_unused]] const bool nodeRuntimeInstalled = (installDirectorRuntime(), true);
}

Director* Director::getInstance() {
    static Director* instance = new Director(); // lives as long as the process
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()),
      drawList_(new DrawList()) {
    input_.reserve(64);
    dispatching_.reserve(64);
}

void Director::reset() {
    input_.clear();
    dispatching_.clear();
    if (nextScene_) {
        Scene* next = nextScene_;
        nextScene_ = nullptr;
        next->release();
    }
    if (runningScene_) {
        Scene* running = runningScene_;
        runningScene_ = nullptr;
        if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
            Scene* in = transition->getInScene();
            if (in && in->isRunning()) exitScene(in);
        }
        exitScene(running);
        running->release();
    }
    leavingScene_ = nullptr;
    // Let everything the scenes held go before the managers are renewed.
    for (int round = 0; round < 8 && AutoreleasePool::getInstance().size() > 0; ++round)
        AutoreleasePool::getInstance().clear();
    eventDispatcher_->setTouchesIgnored(false);
    eventDispatcher_->removeAllEventListeners();
    // A node freed while a manager dies (its last holder was a timer or an action) must not call
    // back into the half-deleted manager: the director shows none while they are renewed.
    delete std::exchange(actionManager_, nullptr);
    actionManager_ = new ActionManager();
    delete std::exchange(scheduler_, nullptr);
    scheduler_ = new Scheduler();
    for (int round = 0; round < 8 && AutoreleasePool::getInstance().size() > 0; ++round)
        AutoreleasePool::getInstance().clear();
    drawList_->clear();
    setOpenGLView(nullptr);
    renderer_ = nullptr;
    animationInterval_ = 1.0 / 60;
    paused_ = false;
    animating_ = true;
    skipNextDt_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    GLView* old = view_;
    view_ = view;
    if (old) old->release();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) { // a scene already runs: this is a replace
        replaceScene(scene);
        return;
    }
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == nextScene_) return;
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    // A finished transition hands over to its incoming scene, unless the game has asked for another.
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_);
    if (nextScene_ && transition && scene == transition->getInScene()) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(runningScene_) != nullptr; }

void Director::exitScene(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    eventDispatcher_->removeEventListenersForTree(scene);
}

// Step 4 of the frame: the requested scene becomes the running one.
void Director::setNextScene() {
    Scene* next = nextScene_; // the director's reference moves to runningScene_
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    auto* newTransition = dynamic_cast<TransitionScene*>(next);
    const bool handOver = oldTransition && next == oldTransition->getInScene();

    // A new transition keeps its outgoing scene running; everything else that ran ends here.
    Scene* kept = newTransition ? newTransition->getOutScene() : nullptr;
    if (oldTransition) {
        exitScene(oldTransition); // takes its outgoing scene with it
        Scene* oldIn = oldTransition->getInScene();
        if (!handOver && oldIn != kept) exitScene(oldIn);
    } else if (old && old != kept) {
        exitScene(old);
    }
    runningScene_ = next;
    if (!handOver) next->onEnter();
    next->onEnterTransitionDidFinish();
    eventDispatcher_->setTouchesIgnored(newTransition != nullptr);
    // The replaced scene (or finished transition) is released once the frame has been drawn.
    leavingScene_ = old;
    if (old) old->release();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    if (animating_) return; // not a restart: the next frame keeps its time
    animating_ = true;
    skipNextDt_ = true;
}

Size Director::getVisibleSize() const { return view_ ? view_->getDesignResolutionSize() : DEFAULT_DESIGN_SIZE; }

Vec2 Director::convertToGL(const Vec2& windowPixel) const {
    if (view_) return view_->convertToDesign(windowPixel);
    return Vec2(windowPixel.x, DEFAULT_DESIGN_SIZE.height - windowPixel.y); // a 960 x 640 window
}

void Director::queueInput(const InputEvent& event) { input_.push_back(event); }

void Director::dispatchInput() {
    dispatching_.swap(input_); // input queued by the handlers waits for the next frame
    const bool ignored = isInTransition();
    for (const InputEvent& event : dispatching_) {
        if (ignored) break;
        switch (event.kind) {
        case InputKind::TouchBegan: eventDispatcher_->dispatchTouchBegan(event.location); break;
        case InputKind::TouchMoved: eventDispatcher_->dispatchTouchMoved(event.location); break;
        case InputKind::TouchEnded: eventDispatcher_->dispatchTouchEnded(event.location); break;
        case InputKind::TouchCancelled: eventDispatcher_->dispatchTouchCancelled(event.location); break;
        case InputKind::KeyPressed: eventDispatcher_->dispatchKeyPressed(event.keyCode); break;
        case InputKind::KeyReleased: eventDispatcher_->dispatchKeyReleased(event.keyCode); break;
        }
    }
    dispatching_.clear();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (skipNextDt_ || dt < 0) {
        dt = 0;
        skipNextDt_ = false;
    }
    ++totalFrames_;
    totalTime_ += dt;

    scheduler_->beginFrame();
    dispatchInput();
    const float scaled = runningScene_ ? dt * runningScene_->getTimeScale() : dt;
    if (!paused_) {
        scheduler_->update(scaled);
        actionManager_->update(scaled);
    } else if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_)) {
        // A pause holds the scenes' timers and actions, not the change of scene: the fade takes no
        // input, so whatever waits behind it (a pause panel) could never be reached if it stood still.
        transition->update(scaled);
    }
    if (nextScene_) setNextScene();
    AutoreleasePool::getInstance().clear();
    if (renderer_ && runningScene_) {
        buildDrawList(*drawList_);
        renderer_->drawFrame(*drawList_);
    }
    leavingScene_ = nullptr;
}

bool Director::isAnythingLive() const {
    if (!animating_) return false;
    if (!input_.empty() || nextScene_ || leavingScene_.get() || skipNextDt_ || isInTransition()) return true;
    return !paused_ && (scheduler_->hasRunningTimers() || actionManager_->hasRunningActions());
}

void Director::buildDrawList(DrawList& list) {
    list.clear();
    list.setView(Rect(Vec2::ZERO, getVisibleSize())); // parked panels beyond the edges cost nothing
    if (!runningScene_) return;
    runningScene_->visit(list, AffineTransform::IDENTITY, true);
    list.sortByGlobalZ();
}

} // namespace pf
