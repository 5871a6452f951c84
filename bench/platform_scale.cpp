// How the platform's costs grow with the tree: 1k to 100k nodes, per-node cost of each operation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "core/Harness.h"
#include "render/DrawList.h"
#include "render/NullRenderer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"

namespace {

using namespace pf;

constexpr int LEAVES_PER_GROUP = 100;
constexpr int GROUPS_PER_SECTION = 10;

// Every figure at 1k, 10k and 100k nodes, repeated; the fastest repetition is reported beside the
// median, since on a shared machine the slow ones measure the neighbours.
void scaled(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(7)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Per-node figures: the time of one iteration divided by the node count.
void perNode(benchmark::State& state, int nodes) {
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

SpriteFrame* dotFrame() {
    std::vector<unsigned char> rgba(8 * 8 * 4, 200);
    Texture2D* texture = Texture2D::createFromPixels("dot", 8, 8, std::move(rgba));
    return SpriteFrame::create(texture, Rect(0, 0, 8, 8));
}

// A scene like a big shop floor: sections that fade their pieces as a whole (cascading opacity and
// colour), groups in them, sprites in the groups with a few z layers; every tenth sprite spins,
// every hundredth listens for touches, one group in ten has a timer, one sprite in a hundred is
// drawn on a higher global z.
struct Tree {
    Scene* scene = nullptr;
    int nodes = 0;
};

Tree buildTree(int leaves, SpriteFrame* frame, bool animate) {
    Tree tree;
    tree.scene = Scene::create();
    Node* section = nullptr;
    Node* group = nullptr;
    for (int i = 0; i < leaves; ++i) {
        if (i % (LEAVES_PER_GROUP * GROUPS_PER_SECTION) == 0) {
            section = Node::create();
            section->setCascadeOpacityEnabled(true);
            section->setCascadeColorEnabled(true);
            section->setOpacity(230);
            tree.scene->addChild(section);
            ++tree.nodes;
        }
        if (i % LEAVES_PER_GROUP == 0) {
            group = Node::create();
            group->setCascadeOpacityEnabled(true);
            group->setPosition(float((i / LEAVES_PER_GROUP) % 9 * 100), float((i / LEAVES_PER_GROUP) % 6 * 100));
            section->addChild(group, (i / LEAVES_PER_GROUP) % 2);
            ++tree.nodes;
            if (animate && (i / LEAVES_PER_GROUP) % 10 == 0) group->schedule([](float) {}, 0.05f, "tick");
        }
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(float(i % 10 * 9), float(i / 10 % 10 * 9));
        if (i % 100 == 7) sprite->setGlobalZOrder(1);
        if (animate && i % 10 == 0) sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        if (i % 100 == 3) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
        }
        group->addChild(sprite, i % 3);
        ++tree.nodes;
    }
    return tree;
}

// Adding n children, of three z layers, to one parent, and reading them back in drawing order.
void BM_AddChildrenToOneParent(benchmark::State& state) {
    Harness harness("");
    const int n = int(state.range(0));
    SpriteFrame* frame = dotFrame();
    frame->retain();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> made;
        made.reserve(size_t(n));
        for (int i = 0; i < n; ++i) made.push_back(Node::create());
        Node* parent = Node::create();
        parent->retain();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) parent->addChild(made[size_t(i)], i % 3);
        benchmark::DoNotOptimize(parent->getChildren().front());
        state.PauseTiming();
        parent->release();
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    frame->release();
    perNode(state, n);
}
BENCHMARK(BM_AddChildrenToOneParent)->Apply(scaled)->Unit(benchmark::kMillisecond);

// Removing every child of one parent, one by one, in the order they were added.
void BM_RemoveChildrenOneByOne(benchmark::State& state) {
    Harness harness("");
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Node* parent = Node::create();
        parent->retain();
        std::vector<Node*> children;
        for (int i = 0; i < n; ++i) {
            Node* child = Node::create();
            children.push_back(child);
            parent->addChild(child, i % 3);
        }
        benchmark::DoNotOptimize(parent->getChildren().front());
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
        for (Node* child : children) child->removeFromParent();
        benchmark::DoNotOptimize(parent->getChildrenCount());
        state.PauseTiming();
        parent->release();
        state.ResumeTiming();
    }
    perNode(state, n);
}
BENCHMARK(BM_RemoveChildrenOneByOne)->Apply(scaled)->Unit(benchmark::kMillisecond)->Iterations(3);

// Removing every child of one parent through its list, reading it again each time and taking the first.
void BM_RemoveChildrenThroughTheList(benchmark::State& state) {
    Harness harness("");
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Node* parent = Node::create();
        parent->retain();
        for (int i = 0; i < n; ++i) parent->addChild(Node::create(), i % 3);
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
        while (!parent->getChildren().empty()) parent->getChildren().front()->removeFromParent();
        state.PauseTiming();
        parent->release();
        state.ResumeTiming();
    }
    perNode(state, n);
}
BENCHMARK(BM_RemoveChildrenThroughTheList)->Apply(scaled)->Unit(benchmark::kMillisecond)->Iterations(3);

// Taking every sprite out of the running scene tree, one by one in drawing order, as pieces leave
// a game's floor: each from its group of a hundred, its actions, timers and listeners with it.
void BM_RemoveTreeLeavesOneByOne(benchmark::State& state) {
    Harness harness("");
    SpriteFrame* frame = dotFrame();
    frame->retain();
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tree tree = buildTree(int(state.range(0)), frame, true);
        nodes = tree.nodes;
        harness.runWithScene(tree.scene);
        harness.frames(2);
        std::vector<Node*> leaves;
        for (Node* section : tree.scene->getChildren())
            for (Node* group : section->getChildren())
                for (Node* leaf : group->getChildren()) leaves.push_back(leaf);
        state.ResumeTiming();
        for (Node* leaf : leaves) leaf->removeFromParent();
        state.PauseTiming();
        Director::getInstance()->reset();
        state.ResumeTiming();
    }
    frame->release();
    perNode(state, nodes);
}
BENCHMARK(BM_RemoveTreeLeavesOneByOne)->Apply(scaled)->Unit(benchmark::kMillisecond)->Iterations(3);

// Building the whole scene tree (nodes made, added, actions, timers and listeners set up).
void BM_BuildTree(benchmark::State& state) {
    Harness harness("");
    SpriteFrame* frame = dotFrame();
    frame->retain();
    int nodes = 0;
    for (auto _ : state) {
        Tree tree = buildTree(int(state.range(0)), frame, true);
        nodes = tree.nodes;
        state.PauseTiming();
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    frame->release();
    perNode(state, nodes);
}
BENCHMARK(BM_BuildTree)->Apply(scaled)->Unit(benchmark::kMillisecond);

// One headless frame (input, timers, actions, pool) of a running scene; nothing is drawn.
void BM_HeadlessFrame(benchmark::State& state) {
    Harness harness("");
    Tree tree = buildTree(int(state.range(0)), dotFrame(), true);
    harness.runWithScene(tree.scene);
    harness.frames(2);
    for (auto _ : state) Director::getInstance()->mainLoop(Harness::FRAME);
    perNode(state, tree.nodes);
}
BENCHMARK(BM_HeadlessFrame)->Apply(scaled)->Unit(benchmark::kMicrosecond);

// One frame with its draw list built and ordered, handed to a renderer that draws nothing.
void BM_DrawListFrame(benchmark::State& state) {
    Harness harness("");
    Tree tree = buildTree(int(state.range(0)), dotFrame(), true);
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    harness.runWithScene(tree.scene);
    harness.frames(2);
    for (auto _ : state) Director::getInstance()->mainLoop(Harness::FRAME);
    Director::getInstance()->setRenderer(nullptr);
    state.counters["commands"] = double(renderer.getLastCommandCount());
    perNode(state, tree.nodes);
}
BENCHMARK(BM_DrawListFrame)->Apply(scaled)->Unit(benchmark::kMicrosecond);

// A touch that lands on nothing: every listener of the scene is tried in drawing order.
void BM_TouchDown(benchmark::State& state) {
    Harness harness("");
    Tree tree = buildTree(int(state.range(0)), dotFrame(), false);
    harness.runWithScene(tree.scene);
    harness.frames(2);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->dispatchTouchBegan(Vec2(480, 320));
        dispatcher->dispatchTouchEnded(Vec2(480, 320));
    }
    perNode(state, tree.nodes);
}
BENCHMARK(BM_TouchDown)->Apply(scaled)->Unit(benchmark::kMicrosecond);

// Replacing the running scene: the old tree leaves (exit, cleanup of its actions, timers and
// listeners) and is freed once the next frame has been drawn.
void BM_ReplaceScene(benchmark::State& state) {
    Harness harness("");
    SpriteFrame* frame = dotFrame();
    frame->retain();
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tree tree = buildTree(int(state.range(0)), frame, true);
        nodes = tree.nodes;
        harness.runWithScene(tree.scene);
        harness.frames(2);
        Scene* next = Scene::create();
        state.ResumeTiming();
        Director::getInstance()->replaceScene(next);
        Director::getInstance()->mainLoop(Harness::FRAME);
        state.PauseTiming();
        Director::getInstance()->reset();
        state.ResumeTiming();
    }
    frame->release();
    perNode(state, nodes);
}
BENCHMARK(BM_ReplaceScene)->Apply(scaled)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
