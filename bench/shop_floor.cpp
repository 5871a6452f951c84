// The shop floor's costs: setting up a play scene with warm caches, and a frame of a quiet and of a busy floor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Array.h"
#include "actions/ActionManager.h"
#include "base/Random.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "backends/SdlRenderer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/PlayingScene.h"
#include "shop/Scoop.h"
#include "ui/Button.h"

namespace {

// A floor on level `level` whose clock never runs out during a run.
struct Floor {
    pf::Harness harness{SCOOPALO_ASSET_DIR};
    std::unique_ptr<pf::SdlRenderer> renderer;
    PlayingScene* scene = nullptr;

    explicit Floor(int level, bool software) {
        pf::setRandomSeed(7);
        srand48(7);
        pf::clock::setFixed(1767225600);
        fillLevelInfo(*SelectionScene::levelInfo, level);
        SelectionScene::levelInfo->setLevelTime(1e7f);
        if (software) {
            std::string error;
            renderer = pf::SdlRenderer::createForPicture(960, 640, error);
            pf::Director::getInstance()->setRenderer(renderer.get());
        }
        open();
    }
    ~Floor() { pf::Director::getInstance()->setRenderer(nullptr); }

    void open() {
        pf::Scene* made = PlayingScene::createScene();
        harness.runWithScene(made);
        harness.frames(1);
        scene = static_cast<PlayingScene*>(pf::Director::getInstance()->getRunningScene()->getChildren().front());
    }
    static pf::Vec2 centre(const pf::Node* node) {
        const pf::Size s = node->getContentSize();
        return node->convertToWorldSpace(pf::Vec2(s.width / 2, s.height / 2));
    }
    void tap(const pf::Node* node) {
        const pf::Vec2 at = centre(node);
        harness.tap(at.x, at.y);
    }
    // Drags a scoop from a free tub onto the cone.
    void scoopOnto(Cone* cone, int tub) {
        const pf::Vec2 from = scene->btnScoopArr()->at<BtnScoop>(size_t(tub - 1))->getPosition();
        harness.touchDown(from.x, from.y);
        const pf::Vec2 to = centre(cone) - pf::Vec2(0, scene->draggedScoop()->getContentSize().height / 2);
        harness.touchMove(to.x, to.y);
        harness.touchUp(to.x, to.y);
    }
};

// Building the whole floor, with every picture already in the caches.
void BM_PlaySceneSetUp(benchmark::State& state) {
    Floor floor(45, false);
    for (auto _ : state) {
        pf::Scene* made = PlayingScene::createScene();
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        // Shown and replaced on the next set-up, so each floor is also torn down outside the timing.
        floor.harness.runWithScene(made);
        floor.harness.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaySceneSetUp)->Unit(benchmark::kMicrosecond);

// A frame of level 1 with its three customers waiting and nothing touched.
void BM_PlaySceneFrame(benchmark::State& state) {
    Floor floor(1, state.range(0) != 0);
    floor.harness.wait(4);
    for (auto _ : state) floor.harness.frames(1);
    state.SetLabel(state.range(0) ? "software renderer" : "headless");
    state.counters["animated"] = double(pf::Director::getInstance()->getActionManager()->getTargetCount());
    state.counters["customers"] = double((floor.scene->customer1() != nullptr) + (floor.scene->customer2() != nullptr) +
                                         (floor.scene->customer3() != nullptr));
}
BENCHMARK(BM_PlaySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of a busy level-45 floor: three customers animating, four cones half built, a scoop being
// dragged over them (one move per frame, lighting and unlighting the targets).
void BM_BusyFloorFrame(benchmark::State& state) {
    Floor floor(45, state.range(0) != 0);
    floor.harness.wait(4);
    PlayingScene* s = floor.scene;
    pf::ui::Button* buttons[3] = {s->btnCone1(), s->btnCone2(), s->btnCone3()};
    for (int i = 0; i < 4; ++i) floor.tap(buttons[i % 3]);
    floor.harness.wait(0.6f);
    floor.scoopOnto(s->coneArr()->at<Cone>(0), 4);
    floor.scoopOnto(s->coneArr()->at<Cone>(2), 8);
    const pf::Vec2 tub = s->btnScoopArr()->at<BtnScoop>(11)->getPosition();
    floor.harness.touchDown(tub.x, tub.y);
    const float lift = s->draggedScoop() ? s->draggedScoop()->getContentSize().height / 2 : 0;
    const pf::Vec2 over = Floor::centre(s->coneArr()->at<Cone>(1)) - pf::Vec2(0, lift);
    const pf::Vec2 between(over.x + 50, over.y + 120);
    bool lit = false;
    for (auto _ : state) {
        const pf::Vec2 at = lit ? between : over;
        lit = !lit;
        pf::Director::getInstance()->queueInput(pf::InputEvent{pf::InputKind::TouchMoved, at, 0});
        floor.harness.frames(1);
    }
    state.SetLabel(state.range(0) ? "software renderer" : "headless");
    if (floor.renderer) {
        const pf::RenderStats& drawn = floor.renderer->getStats();
        state.counters["draw_calls"] = double(drawn.drawCalls);
        state.counters["texture_switches"] = double(drawn.textureSwitches);
        state.counters["quads"] = double(drawn.quads);
    }
    // What was on the floor while it ran.
    state.counters["cones"] = double(s->coneArr()->count());
    state.counters["animated"] = double(pf::Director::getInstance()->getActionManager()->getTargetCount());
    state.counters["dragging"] = s->draggedScoop() != nullptr;
    state.counters["customers"] =
        double((s->customer1() != nullptr) + (s->customer2() != nullptr) + (s->customer3() != nullptr));
}
BENCHMARK(BM_BusyFloorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
