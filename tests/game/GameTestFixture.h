// The shared fixture of game tests: a headless harness on the asset tree, a fresh settings store, fixed chance and time.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "scene/Scene.h"
#include "services/AudioEngine.h"
#include "services/SettingsStore.h"

// A stand-in host activity: answers the six advertising and dialogue calls and counts them.
struct FakeHost {
    // What isInterstialClosed answers.
    bool interstitialClosed = false;
    // Registers the six operations under the game's host class path.
    void install();
    // How many times the named operation was called since the test began.
    int count(const std::string& name) const;
    std::vector<std::string> calls;
};

class GameTest : public ::testing::Test {
protected:
    static constexpr unsigned SEED = 20240611;
    static constexpr long long FIXED_NOW = 1767225600; // 2026-01-01 00:00:00 UTC

    void SetUp() override;
    void TearDown() override;

    pf::Harness& harness() { return *harness_; }
    pf::SettingsStore& store() { return pf::SettingsStore::getInstance(); }
    pf::AudioEngine& audio() { return pf::AudioEngine::getInstance(); }
    // The store's file, in this test's own temporary folder.
    const std::string& storePath() const { return storePath_; }

    // The game layer of class T in the running scene: its first child, or the incoming scene's
    // first child while a transition plays. Null when the scene holds no T.
    template<class T>
    T* layer() const {
        pf::Scene* scene = runningGameScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // The running scene, or the incoming one while a transition plays.
    pf::Scene* runningGameScene() const;
    // The transition playing now, or null.
    pf::TransitionScene* runningTransition() const;

    // Debug lines written since the test began (message text only), and how many equal `message`.
    const std::vector<std::string>& logLines() const { return logLines_; }
    int logCount(const std::string& message) const;
    void clearLog() { logLines_.clear(); }

    // Sound effects asked for since the last call (paths only).
    std::vector<std::string> takeEffects();

    FakeHost host;

private:
    std::unique_ptr<pf::Harness> harness_;
    std::string tempDir_, storePath_;
    std::vector<std::string> logLines_;
};
