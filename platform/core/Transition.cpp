// Scene transitions: the cross-fade from the running scene to the incoming one.
#include "core/Transition.h"

#include <cmath>

#include "core/Director.h"
#include "render/DrawList.h"

namespace pf {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    // Started while another transition plays: fade from the scene that one is bringing in.
    Scene* outgoing = Director::getInstance()->getRunningScene();
    if (auto* playing = dynamic_cast<TransitionScene*>(outgoing)) outgoing = playing->getInScene();
    if (outgoing == incoming) return false;
    duration_ = duration > 0 ? duration : 0;
    in_ = incoming;
    out_ = outgoing;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_) Director::getInstance()->exitScene(out_);
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this) director->replaceScene(in_);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    elapsed_ = 0;
    progress_ = 0;
    scheduleUpdate();
}

void TransitionCrossFade::update(float dt) {
    elapsed_ += dt;
    progress_ = duration_ > 0 ? std::fmin(1.0f, elapsed_ / duration_) : 1.0f;
    if (progress_ >= 1.0f) finish();
}

// The incoming scene lies beneath at full strength; the outgoing one fades out on top of it,
// so the picture blends from one to the other without darkening in the middle.
void TransitionCrossFade::visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) {
    list.beginGroup(255, 0);
    in_->visit(list, parentToWorld, parentDirty);
    list.endGroup(0);
    if (out_) {
        const auto outOpacity = static_cast<uint8_t>(std::lround(255.0f * (1.0f - progress_)));
        list.beginGroup(outOpacity, 0);
        out_->visit(list, parentToWorld, parentDirty);
        list.endGroup(0);
    }
}

} // namespace pf
