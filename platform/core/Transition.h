// Scene transitions: the outgoing scene fades out while the incoming one fades in.
#pragma once
#include "base/RefPtr.h"
#include "scene/Scene.h"

namespace pf {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    void onEnter() override;
    void onExit() override;
    // Hands over to the incoming scene (called when the transition has run its course).
    void finish();
    const char* getDumpClassName() const override { return "TransitionScene"; }

protected:
    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    bool finished_ = false;
};

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);
    void onEnter() override;
    void update(float dt) override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) override;
    // 0 at the start, 1 when the incoming scene is fully shown.
    float getProgress() const { return progress_; }
    const char* getDumpClassName() const override { return "TransitionCrossFade"; }

private:
    float elapsed_ = 0, progress_ = 0;
};

} // namespace pf
