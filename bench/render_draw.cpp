// Draw cost of a busy scene (300 sprites, 30 labels, some turned): our renderer against bare SDL calls.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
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

// One quad's SDL call, as a hand-written loop of one call per quad would make it, each picture in
// a texture of its own (the way the renderer drew before pictures were packed and batched).
struct BareQuad {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
};

struct PerQuadTextures {
    std::vector<SDL_Texture*> made;
    ~PerQuadTextures() {
        for (SDL_Texture* t : made) SDL_DestroyTexture(t);
    }
    SDL_Texture* of(SDL_Renderer* sdl, pf::Texture2D* texture) {
        const std::vector<unsigned char>& pixels = texture->getPixels();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(pixels.data()), texture->getPixelsWide(), texture->getPixelsHigh(), 32,
            texture->getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* made_ = SDL_CreateTextureFromSurface(sdl, converted);
        SDL_SetTextureScaleMode(made_, SDL_ScaleModeLinear); // smoothed, as the game's pictures are
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
        made.push_back(made_);
        return made_;
    }
};

// The same quads, worked out straight from the nodes (no draw list, no sorting, no batching).
std::vector<BareQuad> bareQuads(BusyScene& scene, SDL_Renderer* sdl, PerQuadTextures& textures) {
    std::vector<BareQuad> quads;
    auto add = [&](pf::Node* node, pf::Texture2D* texture) {
        const pf::Size size = node->getContentSize();
        const pf::Vec2 p = node->getPosition();
        quads.push_back({textures.of(sdl, texture),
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
        label->visit(labelList, pf::AffineTransform::IDENTITY);
        if (!labelList.inDrawingOrder().empty()) add(label, labelList.inDrawingOrder().front().texture);
    }
    return quads;
}

// The old way: every quad its own state calls and its own copy.
void copyEachQuad(SDL_Renderer* sdl, const std::vector<BareQuad>& quads) {
    for (const BareQuad& q : quads) {
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(q.texture, 255);
        SDL_SetTextureColorMod(q.texture, 255, 255, 255);
        if (q.angle == 0)
            SDL_RenderCopyF(sdl, q.texture, &q.src, &q.dst);
        else
            SDL_RenderCopyExF(sdl, q.texture, &q.src, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
    }
}

void drawPerQuad(SDL_Renderer* sdl, const std::vector<BareQuad>& quads) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    copyEachQuad(sdl, quads);
    SDL_RenderPresent(sdl);
}

// The batched calls our renderer made for the last frame, replayed by a bare loop.
struct BareBatches {
    std::vector<SDL_Vertex> vertices;
    std::vector<pf::RenderBatch> batches;
    std::vector<int> indices;
    explicit BareBatches(const pf::SdlRenderer& r)
        : vertices(r.getFrameVertices()), batches(r.getFrameBatches()), indices(r.getQuadIndices()) {}
};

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
    drawOurs(*shot, list); // packs the pictures once
    for (auto _ : state) drawOurs(*shot, list);
    const pf::RenderStats& stats = shot->renderer().getStats();
    state.counters["quads"] = double(stats.quads);
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["texture_switches"] = double(stats.textureSwitches);
}
BENCHMARK(BM_SceneThroughSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The same quads one SDL call each, every picture in its own texture.
void BM_SameQuadsOneCallEach(benchmark::State& state) {
    BusyScene scene(false);
    auto shot = picture();
    if (!shot) return state.SkipWithError("no software renderer");
    SDL_Renderer* sdl = shot->renderer().getSdlRenderer();
    PerQuadTextures textures;
    std::vector<BareQuad> quads = bareQuads(scene, sdl, textures);
    for (auto _ : state) drawPerQuad(sdl, quads);
    state.counters["draw_calls"] = double(quads.size());
}
BENCHMARK(BM_SameQuadsOneCallEach)->Unit(benchmark::kMillisecond);

// Ours against a bare loop of one SDL call per quad, frame by frame in the same run, so that the
// machine's mood hits both alike: ratio = ours / bare. (The software renderer draws our batches
// quad by quad too; the batched calls themselves are compared on OpenGL below.)
void BM_DrawOverheadRatio(benchmark::State& state) {
    BusyScene scene(false);
    auto shot = picture();
    if (!shot) return state.SkipWithError("no software renderer");
    pf::DrawList list;
    drawOurs(*shot, list);
    SDL_Renderer* sdl = shot->renderer().getSdlRenderer();
    PerQuadTextures textures;
    std::vector<BareQuad> quads = bareQuads(scene, sdl, textures);
    using clock = std::chrono::steady_clock;
    clock::duration ours{}, perQuad{};
    for (auto _ : state) {
        auto t0 = clock::now();
        drawOurs(*shot, list);
        auto t1 = clock::now();
        drawPerQuad(sdl, quads);
        auto t2 = clock::now();
        ours += t1 - t0;
        perQuad += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(perQuad).count() / n;
    state.counters["ratio"] = double(ours.count()) / double(perQuad.count());
    state.counters["draw_calls"] = double(shot->renderer().getStats().drawCalls);
}
BENCHMARK(BM_DrawOverheadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same three through SDL's OpenGL renderer in a hidden window of SDL's offscreen video driver
// (Mesa's software OpenGL here): the renderer the game has on a real screen, where a draw call and a
// texture switch cost what they cost on phones and in browsers.
struct GlWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<pf::SdlRenderer> renderer;
    GlWindow() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        setenv("LP_NUM_THREADS", "0", 0); // Mesa's rasteriser on this thread: timings free of its workers' luck
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
        std::string error;
        if (window) renderer = pf::SdlRenderer::createForWindow(window, error);
        if (renderer && renderer->isSoftware()) renderer.reset();
    }
    ~GlWindow() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Waits for the frame to be drawn, so that each way is timed with its drawing done.
    void finish() {
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
};

void BM_DrawOverheadRatioOpenGl(benchmark::State& state) {
    BusyScene scene(false);
    GlWindow gl;
    if (!gl.renderer) return state.SkipWithError("no OpenGL renderer through the offscreen video driver");
    pf::SdlRenderer& ours = *gl.renderer;
    SDL_Renderer* sdl = ours.getSdlRenderer();
    pf::DrawList list;
    auto drawOursGl = [&] {
        pf::Director::getInstance()->buildDrawList(list);
        ours.beginFrame();
        ours.drawCommands(list);
        gl.finish();
        ours.present();
    };
    drawOursGl();
    BareBatches batches(ours);
    PerQuadTextures textures;
    std::vector<BareQuad> quads = bareQuads(scene, sdl, textures);
    using clock = std::chrono::steady_clock;
    clock::duration oursTime{}, bare{}, perQuad{};
    for (auto _ : state) {
        auto t0 = clock::now();
        drawOursGl();
        auto t1 = clock::now();
        SDL_RenderClear(sdl);
        for (const pf::RenderBatch& b : batches.batches) {
            SDL_SetTextureBlendMode(b.texture, SDL_BlendMode(b.blend));
            SDL_RenderGeometry(sdl, b.texture, &batches.vertices[b.firstVertex], int(b.quads * 4),
                               batches.indices.data(), int(b.quads * 6));
        }
        gl.finish();
        SDL_RenderPresent(sdl);
        auto t2 = clock::now();
        SDL_RenderClear(sdl);
        copyEachQuad(sdl, quads);
        gl.finish();
        SDL_RenderPresent(sdl);
        auto t3 = clock::now();
        oursTime += t1 - t0;
        bare += t2 - t1;
        perQuad += t3 - t2;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / n;
    state.counters["bare_batched_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["per_quad_ms"] = std::chrono::duration<double, std::milli>(perQuad).count() / n;
    state.counters["ratio"] = double(oursTime.count()) / double(bare.count());
    state.counters["ratio_to_per_quad"] = double(oursTime.count()) / double(perQuad.count());
    state.counters["draw_calls"] = double(ours.getStats().drawCalls);
    state.counters["texture_switches"] = double(ours.getStats().textureSwitches);
    state.counters["pages"] = double(ours.getPageCount());

    // The picture: the batched frame from the atlas page on OpenGL against the software renderer's
    // exact copies of the same list, as the mean difference per channel and the share of pixels
    // clearly apart.
    pf::Director::getInstance()->buildDrawList(list);
    ours.beginFrame();
    ours.drawCommands(list);
    std::vector<uint32_t> glPixels(960 * 640);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, glPixels.data(), 960 * 4);
    ours.present();
    auto shot = picture();
    if (!shot) return;
    shot->render({&list});
    double total = 0;
    long far = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const uint32_t g = glPixels[size_t(y) * 960 + size_t(x)];
            const pf::Color4B s = shot->pixel(x, y);
            const int d = std::abs(int((g >> 16) & 255) - s.r) + std::abs(int((g >> 8) & 255) - s.g) +
                          std::abs(int(g & 255) - s.b);
            total += d;
            far += d > 24;
        }
    state.counters["picture_mean_diff"] = total / (960.0 * 640.0 * 3.0);
    state.counters["picture_far_pct"] = 100.0 * double(far) / (960.0 * 640.0);
}
BENCHMARK(BM_DrawOverheadRatioOpenGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
