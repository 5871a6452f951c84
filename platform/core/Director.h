// The director owns the frame: input, timers, actions, scene change, pool drain, draw.
#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"

namespace pf {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class DrawList;

enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
struct InputEvent {
    InputKind kind = InputKind::TouchBegan;
    Vec2 location; // design points
    int keyCode = 0;
};

class Director {
public:
    static Director* getInstance();
    // Ends the running scene and clears every manager (tests start each case from here).
    void reset();

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void runWithScene(Scene* scene);
    // Takes effect at the scene-change step of the current (or next) frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // Set while a transition is playing; input is ignored then.
    bool isInTransition() const;

    // Stops timers and actions for every node; input, drawing and a running transition go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the whole frame loop; the first frame after startAnimation gets dt = 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    Size getVisibleSize() const;
    Size getWinSize() const { return getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Window pixels -> design points through the view's stretch.
    Vec2 convertToGL(const Vec2& windowPixel) const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Input arrives between frames and is dispatched at the start of the next one (design points).
    void queueInput(const InputEvent& event);
    // Runs one frame of dt seconds (does nothing while the animation is stopped).
    void mainLoop(float dt);
    // Something would change if a frame ran now: queued input, a scene change or transition, a
    // running timer (particles and updates are timers) or action. False while the loop is stopped.
    bool isAnythingLive() const;
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // The running scene's draw list for this frame (built when a renderer or a screenshot asks).
    void buildDrawList(DrawList& list);

    // Ends a scene's life in the running tree: onExit, its actions and timers stop, its listeners go.
    void exitScene(Scene* scene);

private:
    Director();
    void setNextScene();
    void dispatchInput();

    GLView* view_ = nullptr; // retained
    double animationInterval_ = 1.0 / 60;
    Scene* runningScene_ = nullptr; // retained
    Scene* nextScene_ = nullptr;    // retained until it becomes the running scene
    RefPtr<Scene> leavingScene_;    // the replaced scene, released once the new one has been drawn
    bool paused_ = false, animating_ = true, skipNextDt_ = false;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    DrawList* drawList_ = nullptr;
    std::vector<InputEvent> input_;       // queued for the next frame
    std::vector<InputEvent> dispatching_; // this frame's input, swapped out of input_
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
};

} // namespace pf
