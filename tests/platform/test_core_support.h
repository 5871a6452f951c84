// Small probes shared by the core tests: scenes and listeners that write what happens to them into a log.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "render/DrawList.h"
#include "scene/Scene.h"

namespace coretest {

using Log = std::vector<std::string>;

// A scene that logs "<name>:enter", "<name>:entered" (transition finished), "<name>:exit" and
// "<name>:deleted".
class LoggedScene : public pf::Scene {
public:
    static LoggedScene* create(Log* log, const std::string& name) {
        auto* scene = pf::createAutoreleased<LoggedScene>();
        scene->log_ = log;
        scene->setName(name);
        return scene;
    }
    ~LoggedScene() override {
        if (log_) log_->push_back(getName() + ":deleted");
    }
    void onEnter() override {
        pf::Scene::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        pf::Scene::onEnterTransitionDidFinish();
        log_->push_back(getName() + ":entered");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        pf::Scene::onExit();
    }

private:
    Log* log_ = nullptr;
};

// A node that draws one plain rectangle of its content size, tinted with its colour.
class BoxNode : public pf::Node {
public:
    static BoxNode* create(float width = 10, float height = 10) {
        auto* node = pf::createAutoreleased<BoxNode>();
        node->setContentSize(pf::Size(width, height));
        return node;
    }
    void draw(pf::DrawList& list, const pf::AffineTransform& nodeToWorld) override {
        pf::DrawCommand command;
        command.size = getContentSize();
        command.toWorld = nodeToWorld;
        command.color = pf::Color4B{getColor().r, getColor().g, getColor().b, getOpacity()};
        command.globalZ = getGlobalZOrder();
        list.addQuad(command);
    }
};

// A renderer that hands every frame's list to a function.
class CallbackRenderer : public pf::Renderer {
public:
    std::function<void(pf::DrawList&)> onFrame;
    int frames = 0;
    void drawFrame(pf::DrawList& list) override {
        ++frames;
        if (onFrame) onFrame(list);
    }
};

// A one-by-one touch listener on `node` that logs "<name>:began" and so on, claiming the touch when
// `claim` says so.
inline pf::EventListenerTouchOneByOne* listenTouches(pf::Node* node, Log& log, const std::string& name,
                                                     bool claim = true, bool swallow = true) {
    auto* listener = pf::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [&log, name, claim](pf::Touch*, pf::Event*) {
        log.push_back(name + ":began");
        return claim;
    };
    listener->onTouchMoved = [&log, name](pf::Touch*, pf::Event*) { log.push_back(name + ":moved"); };
    listener->onTouchEnded = [&log, name](pf::Touch*, pf::Event*) { log.push_back(name + ":ended"); };
    listener->onTouchCancelled = [&log, name](pf::Touch*, pf::Event*) { log.push_back(name + ":cancelled"); };
    auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
    if (node) dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

} // namespace coretest
