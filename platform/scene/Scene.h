// The root of a running tree of nodes, and the full-screen layer that game scenes derive from.
#pragma once
#include "scene/Node.h"

namespace pf {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getDumpClassName() const override { return "Scene"; }
    // How fast the scene's timers and actions run while it is the running scene: 1 as the clock goes,
    // 0.7 at seven tenths of it. The frame's time and touches are not scaled.
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 1.0f; }
    float getTimeScale() const { return timeScale_; }

private:
    float timeScale_ = 1.0f;
};

// A full-screen node (content size = visible size) that can receive touches and keys.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getDumpClassName() const override { return "Layer"; }
    // Key listener shorthand: when on, onKeyReleased is called for every key released.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyReleased(int keyCode) { (void)keyCode; }
    void onEnter() override;
    void onExit() override;

private:
    void registerKeyListener();
    bool keyboardEnabled_ = false;
    class EventListenerKeyboard* keyListener_ = nullptr;
};

} // namespace pf
