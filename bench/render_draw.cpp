// Draw cost of a busy scene (300 sprites, 30 labels, some turned): our renderer against bare SDL calls.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "render/NullRenderer.h"
#include "backends/Screenshot.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"

namespace {

constexpr int kSprites = 300, kLabels = 30, kTurnedEvery = 20;
const char* const kFont = "fonts/arial.ttf";

pf::Texture2D* disc(int index, int size) {
    std::vector<unsigned char> rgba(size_t(size) * size_t(size) * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            unsigned char* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = uint8_t(60 + index * 40), p[1] = uint8_t(200 - index * 20), p[2] = uint8_t(120 + index * 13);
            p[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return pf::Texture2D::createFromPixels("disc" + std::to_string(index), size, size, std::move(rgba));
}

// The shop-floor-like scene: pictures of a few sizes spread over the screen, some turned, and text.
struct BusyScene {
    pf::Harness harness{SCOOPALO_ASSET_DIR};
    std::vector<pf::Sprite*> sprites;
    std::vector<pf::Label*> labels;

    explicit BusyScene(bool animate) {
        pf::Scene* scene = pf::Scene::create();
        std::vector<pf::Texture2D*> textures;
        for (int i = 0; i < 6; ++i) textures.push_back(disc(i, 48 + 16 * i));
        for (int i = 0; i < kSprites; ++i) {
            pf::Texture2D* t = textures[size_t(i) % textures.size()];
            auto* sprite =
                pf::Sprite::createWithSpriteFrame(pf::SpriteFrame::create(t, pf::Rect({0, 0}, t->getContentSize())));
            sprite->setPosition(float((i * 97) % 900 + 30), float((i * 61) % 580 + 30));
            if (i % kTurnedEvery == 0) {
                sprite->setRotation(float(i % 90) + 10);
                if (animate) sprite->runAction(pf::RepeatForever::create(pf::RotateBy::create(1.0f, 90)));
            }
            scene->addChild(sprite, i % 3);
            sprites.push_back(sprite);
        }
        for (int i = 0; i < kLabels; ++i) {
            pf::Label* label = pf::Label::createWithTTF("Coins " + std::to_string(i * 7), kFont, 24);
            if (!label) continue;
            label->setPosition(float((i * 131) % 880 + 40), float((i * 71) % 600 + 20));
            scene->addChild(label, 3);
            labels.push_back(label);
        }
        harness.runWithScene(scene);
        harness.frames(1);
    }
};

// One quad's SDL call, as a hand-written loop would make it.
struct BareQuad {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
};

// The same quads, worked out straight from the nodes (no draw list, no sorting, no path choice).
std::vector<BareQuad> bareQuads(BusyScene& scene, pf::SdlRenderer& renderer) {
    std::vector<BareQuad> quads;
    auto add = [&](pf::Node* node, pf::Texture2D* texture) {
        const pf::Size size = node->getContentSize();
        const pf::Vec2 p = node->getPosition();
        quads.push_back({renderer.textureFor(texture),
                         {0, 0, int(size.width), int(size.height)},
                         {p.x - size.width * 0.5f, 640 - p.y - size.height * 0.5f, size.width, size.height},
                         double(node->getRotation())});
    };
    // Tree order with local z 0, 1, 2 for sprites and 3 for labels, as the scene draws them.
    for (int z = 0; z < 3; ++z)
        for (size_t i = 0; i < scene.sprites.size(); ++i)
            if (int(i) % 3 == z) add(scene.sprites[i], scene.sprites[i]->getTexture());
    pf::DrawList labelList;
    for (pf::Label* label : scene.labels) {
        labelList.clear();
        label->draw(labelList, pf::AffineTransform::IDENTITY);
        if (!labelList.commands().empty()) add(label, labelList.commands().front().texture);
    }
    return quads;
}

void drawBare(SDL_Renderer* sdl, const std::vector<BareQuad>& quads) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const BareQuad& q : quads) {
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(q.texture, 255);
        SDL_SetTextureColorMod(q.texture, 255, 255, 255);
        if (q.angle == 0)
            SDL_RenderCopyF(sdl, q.texture, &q.src, &q.dst);
        else
            SDL_RenderCopyExF(sdl, q.texture, &q.src, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(sdl);
}

void drawOurs(pf::Screenshot& shot, pf::DrawList& list) {
    pf::Director::getInstance()->buildDrawList(list);
    shot.render({&list});
}

std::unique_ptr<pf::Screenshot> picture() {
    std::string error;
    auto shot = pf::Screenshot::create(960, 640, error);
    if (!shot) fprintf(stderr, "bench: %s\n", error.c_str());
    return shot;
}

void BM_SceneThroughSoftwareRenderer(benchmark::State& state) {
    BusyScene scene(false);
    auto shot = picture();
    if (!shot) return state.SkipWithError("no software renderer");
    pf::DrawList list;
    drawOurs(*shot, list); // uploads the textures once
    for (auto _ : state) drawOurs(*shot, list);
    state.counters["quads"] = double(list.commands().size());
}
BENCHMARK(BM_SceneThroughSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_SameQuadsAsBareSdlCalls(benchmark::State& state) {
    BusyScene scene(false);
    auto shot = picture();
    if (!shot) return state.SkipWithError("no software renderer");
    std::vector<BareQuad> quads = bareQuads(scene, shot->renderer());
    SDL_Renderer* sdl = shot->renderer().getSdlRenderer();
    for (auto _ : state) drawBare(sdl, quads);
    state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_SameQuadsAsBareSdlCalls)->Unit(benchmark::kMillisecond);

// Both in turn, frame by frame, so that the machine's mood hits both alike: ratio = ours / bare.
void BM_DrawOverheadRatio(benchmark::State& state) {
    BusyScene scene(false);
    auto shot = picture();
    if (!shot) return state.SkipWithError("no software renderer");
    pf::DrawList list;
    drawOurs(*shot, list);
    std::vector<BareQuad> quads = bareQuads(scene, shot->renderer());
    SDL_Renderer* sdl = shot->renderer().getSdlRenderer();
    using clock = std::chrono::steady_clock;
    clock::duration ours{}, bare{};
    for (auto _ : state) {
        auto t0 = clock::now();
        drawOurs(*shot, list);
        auto t1 = clock::now();
        drawBare(sdl, quads);
        auto t2 = clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / double(state.iterations());
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / double(state.iterations());
    state.counters["ratio"] = double(ours.count()) / double(bare.count());
}
BENCHMARK(BM_DrawOverheadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Headless frames of the same scene with no renderer: input, timers, actions, pool; nothing drawn.
void BM_HeadlessFramesNullRenderer(benchmark::State& state) {
    BusyScene scene(true);
    pf::Director* director = pf::Director::getInstance();
    for (auto _ : state) director->mainLoop(pf::Harness::FRAME);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFramesNullRenderer)->Unit(benchmark::kMicrosecond);

// The same with a renderer that is handed the frame's draw list and draws nothing: the tree walk
// and the global-z ordering are counted too.
void BM_HeadlessFramesDrawListOnly(benchmark::State& state) {
    BusyScene scene(true);
    pf::NullRenderer counter;
    pf::Director* director = pf::Director::getInstance();
    director->setRenderer(&counter);
    for (auto _ : state) director->mainLoop(pf::Harness::FRAME);
    director->setRenderer(nullptr);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["commands"] = double(counter.getLastCommandCount());
}
BENCHMARK(BM_HeadlessFramesDrawListOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
