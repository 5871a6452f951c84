// Shared by the action tests: a harness per test, nodes in the running scene, and a t recorder.
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace actiontest {

constexpr float FRAME = pf::Harness::FRAME;

// An interval action that records every t it is given.
class TRecorder : public pf::ActionInterval {
public:
    static TRecorder* create(float duration) {
        auto* action = new TRecorder();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void update(float t) override { ts.push_back(t); }
    TRecorder* clone() const override { return create(duration_); }
    std::vector<float> ts;
};

// A node that counts its own destruction.
class CountedNode : public pf::Node {
public:
    static CountedNode* create(int* destroyed) {
        auto* node = pf::createAutoreleased<CountedNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~CountedNode() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_ = nullptr;
};

// Steps an action by hand, outside any manager.
inline void stepFrames(pf::Action* action, int count, float dt = FRAME) {
    for (int i = 0; i < count; ++i) action->step(dt);
}

// A fresh director with a running scene for each test.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() : harness_(SCOOPALO_ASSET_DIR) {
        scene_ = pf::Scene::create();
        harness_.runWithScene(scene_);
        harness_.frames(1);
    }
    // A node in the running scene (its actions run).
    pf::Node* addNode() {
        pf::Node* node = pf::Node::create();
        scene_->addChild(node);
        return node;
    }
    pf::ActionManager* manager() const { return pf::Director::getInstance()->getActionManager(); }

    pf::Harness harness_;
    pf::Scene* scene_ = nullptr;
};

} // namespace actiontest
