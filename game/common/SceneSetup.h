// What every scene of the flow does alike: a plain scene holding one new layer, and the one-by-one touch listener.
#pragma once
#include <string_view>

#include "common/FilesWait.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "scene/Scene.h"

// What a layer that names no folders may read: anything in the pack.
inline constexpr std::string_view WHOLE_PACK[] = {""};

// A layer that names the asset folders it reads (L::ASSET_FOLDERS, e.g. {"main Scene/", "fonts/"});
// the page streams those first.
template<class L>
concept NamesItsAssetFolders = requires {
    L::ASSET_FOLDERS;
};

// A new plain scene holding one new layer of class L (made by L::create()), made once the files it
// reads are here (common/FilesWait.h).
template<class L>
pf::Scene* sceneHolding() {
    pf::Scene* scene = pf::Scene::create();
    auto make = []() -> pf::Node* { return L::create(); };
    if constexpr (NamesItsAssetFolders<L>)
        scene->addChild(FilesWait::layerWhenHere(L::ASSET_FOLDERS, make));
    else
        scene->addChild(FilesWait::layerWhenHere(WHOLE_PACK, make));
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
