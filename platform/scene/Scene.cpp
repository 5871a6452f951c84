// Scenes and layers: full-screen roots, and the layer's key listener shorthand.
#include "scene/Scene.h"

#include "scene/EventListener.h"
#include "scene/NodeRuntime.h"

namespace pf {

// Creates full-screen nodes and ties a layer's key listener to its time in the running tree.
// keyboardEnabled_ records what was asked for and keyListener_ the listener in use, so a layer
// that is not running can be enabled without having one. setKeyboardEnabled acts at once on a
// running layer; otherwise onEnter registers from the flag.
Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(nodeRuntime().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(nodeRuntime().getVisibleSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    if (!isRunning()) return; // onEnter registers the listener
    if (enabled) {
        registerKeyListener();
    } else if (keyListener_) {
        nodeRuntime().getEventDispatcher()->removeEventListener(keyListener_);
        keyListener_ = nullptr;
    }
}

// Reached from both onEnter and setKeyboardEnabled; the guard stops a second listener from
// reporting each key twice.
void Layer::registerKeyListener() {
    if (keyListener_) return;
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](int keyCode, Event*) { onKeyReleased(keyCode); };
    nodeRuntime().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void Layer::onEnter() {
    Node::onEnter();
    if (keyboardEnabled_) registerKeyListener();
}

// keyboardEnabled_ stays as it is, so entering again registers a fresh listener.
void Layer::onExit() {
    // Node::onExit removes every listener of this node, the key listener among them.
    keyListener_ = nullptr;
    Node::onExit();
}

} // namespace pf
