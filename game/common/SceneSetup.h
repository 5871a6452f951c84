// What every scene of the flow does alike: a plain scene holding one new layer, and the one-by-one touch listener.
#pragma once
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "scene/Scene.h"

// A new plain scene holding one new layer of class L (made by L::create()).
template<class L>
pf::Scene* sceneHolding() {
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(L::create());
    return scene;
}

// Registers a single-touch listener at the layer's scene-graph priority that hands the four touch
// phases to the layer's onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled.
template<class L>
void listenForTouches(L* layer) {
    auto* listener = pf::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [layer](pf::Touch* t, pf::Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](pf::Touch* t, pf::Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](pf::Touch* t, pf::Event* e) { layer->onTouchEnded(t, e); };
    listener->onTouchCancelled = [layer](pf::Touch* t, pf::Event* e) { layer->onTouchCancelled(t, e); };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}
