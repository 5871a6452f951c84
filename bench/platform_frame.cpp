// Frame cost of the platform: a 500-node tree with 300 running actions and 20 timers, no renderer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

// Every heap allocation in the process goes through here, so the benchmark can count them.
namespace {
// Constant initialisation makes the counter valid even for allocations made by static constructors
// before main.
uint64_t g_allocations = 0;

// A request for 0 bytes becomes 1, because malloc(0) may return null and that would be taken for
// running out of memory.
void* allocate(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc is given a size rounded up to a multiple of the alignment: 40 bytes at
    // alignment 32 become 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms report failure by returning null, so they can't go through allocate, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// Memory from malloc and from aligned_alloc is released by free alike, so every delete form can
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace pf;

constexpr int GROUPS = 20;
constexpr int PER_GROUP = 24; // 20 groups + 480 leaves = 500 nodes under the scene
constexpr int NODES = GROUPS + GROUPS * PER_GROUP;
constexpr int TIMERS = 20;

// What the game's scenes do in miniature: drifting, spinning and pulsing pieces, a few of them
// calling back, and timers of every-frame and interval kinds.
void buildScene(Scene* scene, int& calls, int& fires) {
    // The frame has no texture, as nothing is drawn here.
    RefPtr<SpriteFrame> frame = SpriteFrame::create(nullptr, Rect(0, 0, 32, 32));
    int actions = 0;
    for (int g = 0; g < GROUPS; ++g) {
        Node* group = Node::create();
        group->setPosition(float(g * 40), 100);
        scene->addChild(group);
        for (int i = 0; i < PER_GROUP; ++i) {
            // Leaves alternate between sprites and plain nodes, 12 of each in a group.
            Node* leaf = (i % 2 == 0) ? static_cast<Node*>(Sprite::createWithSpriteFrame(frame)) : Node::create();
            leaf->setPosition(float(i * 8), float(i * 3));
            group->addChild(leaf, i % 3);
            // The limit is reached halfway through the 13th group (12 * 24 + 12 = 300); later
            // leaves are still added but stay idle.
            if (actions >= 300) continue;
            switch (actions % 3) {
            case 0:
                leaf->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), MoveBy::create(0.5f, Vec2(-20, 0)))));
                break;
            case 1: leaf->runAction(RepeatForever::create(RotateBy::create(0.75f, 90))); break;
            default:
                // One round lasts 0.8 s, so the 100 leaves of this kind make 125 calls a second,
                // or 2.08 a frame at 60 frames a second.
                leaf->runAction(RepeatForever::create(Sequence::create(
                    ScaleTo::create(0.2f, 1.2f), DelayTime::create(0.1f), FadeTo::create(0.2f, 128),
                    CallFunc::create([&calls] { ++calls; }), ScaleTo::create(0.2f, 1.0f), FadeTo::create(0.1f, 255))));
                break;
            }
            ++actions;
        }
        if (g < TIMERS) {
            // Every fourth group gets interval 0 and fires each frame, 5 fires in all. The other
            // fifteen wait 0.01 * g seconds, from 0.01 to 0.19, and add about 5.04.
            const float interval = (g % 4 == 0) ? 0.0f : 0.01f * float(g);
            group->schedule([&fires](float) { ++fires; }, interval, "timer");
        }
    }
}

void BM_PlatformFrame(benchmark::State& state) {
    // Taken before the harness exists, so setup_allocs covers the harness, the scene and the
    // warm-up.
    const uint64_t atStart = g_allocations;
    Harness harness("");
    int calls = 0, fires = 0;
    Scene* scene = Scene::create();
    buildScene(scene, calls, fires);
    harness.runWithScene(scene);
    Director* director = Director::getInstance();
    // Warm up: every list reaches its working size.
    for (int i = 0; i < 600; ++i) director->mainLoop(Harness::FRAME);

    // The counts are taken after the warm-up, so growth of the lists isn't charged to the measured
    // frames.
    const uint64_t before = g_allocations;
    const int callsBefore = calls, firesBefore = fires;
    for (auto _ : state) director->mainLoop(Harness::FRAME);
    // Read before the counters below are filled in, since adding entries to that map allocates
    // too.
    const uint64_t allocations = g_allocations - before;

    const double frames = double(state.iterations());
    state.counters["nodes"] = NODES;
    // The flags turn the node count into time per node: iterations and nodes are divided out of
    // the elapsed time, so a 50 microsecond frame gives 0.1 microseconds per node.
    state.counters["per_node"] =
        benchmark::Counter(NODES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["setup_allocs"] = double(before - atStart); // shows that the count sees allocations
    // Shows that the actions and timers really ran: about 2.08 calls and 10.04 timer fires a frame.
    state.counters["calls_per_frame"] = double(calls - callsBefore) / frames;
    state.counters["fires_per_frame"] = double(fires - firesBefore) / frames;
}

BENCHMARK(BM_PlatformFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
