// The frame animations of the shop floor: the dustbin lid and the flying coins.
#include "shop/ShopFloor.h"

#include <cstdio>

#include "actions/ActionInterval.h"
#include "scene/Animation.h"
#include "scene/SpriteFrame.h"

pf::Animate* shop_floor::frameAnimation(const std::string& pattern, int count, float delay) {
    auto* frames = pf::Animation::create();
    auto& cache = pf::SpriteFrameCache::getInstance();
    char name[128];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        if (pf::SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames->addSpriteFrame(frame);
    }
    frames->setDelayPerUnit(delay);
    return pf::Animate::create(frames);
}
