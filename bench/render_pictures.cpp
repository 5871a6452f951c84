// Taking every picture of the game onto the renderer: ours (texture cache, decoding, packing into
// atlas pages, upload) against bare decoding of the same files with a texture made for each.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/Screenshot.h"
#include "core/Harness.h"
#include "render/PictureDecoder.h"
#include "render/Texture.h"

namespace {

namespace fs = std::filesystem;

// Every picture of the asset pack, by the path the game loads it with.
std::vector<std::string> picturePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(SCOOPALO_ASSET_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            paths.push_back(fs::relative(entry.path(), SCOOPALO_ASSET_DIR).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::unique_ptr<pf::Screenshot> picture() {
    std::string error;
    return pf::Screenshot::create(960, 640, error);
}

// Ours: what the game does when a scene first shows its pictures.
size_t loadOurs(const std::vector<std::string>& paths) {
    pf::TextureCache::getInstance().removeAllTextures();
    auto shot = picture();
    size_t placed = 0;
    for (const std::string& path : paths)
        if (pf::Texture2D* texture = pf::TextureCache::getInstance().addImage(path))
            placed += shot->renderer().placementFor(texture) != nullptr;
    benchmark::DoNotOptimize(shot->renderer().getPageCount());
    pf::TextureCache::getInstance().removeAllTextures();
    return placed;
}

// Bare: each file decoded and handed to SDL as a texture of its own, nothing else.
size_t loadBare(const std::vector<std::string>& paths) {
    auto shot = picture();
    SDL_Renderer* sdl = shot->renderer().getSdlRenderer();
    std::vector<SDL_Texture*> made;
    std::vector<unsigned char> rgba;
    std::string why;
    for (const std::string& path : paths) {
        int w = 0, h = 0;
        if (!pf::picture::decodeFile((fs::path(SCOOPALO_ASSET_DIR) / path).string(), w, h, rgba, why)) continue;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        made.push_back(SDL_CreateTextureFromSurface(sdl, converted));
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
    }
    for (SDL_Texture* t : made) SDL_DestroyTexture(t);
    return made.size();
}

// Both in turn, so that the machine's mood hits both alike: ratio = ours / bare.
void BM_AllPicturesOursAgainstBareDecoding(benchmark::State& state) {
    pf::Harness harness(SCOOPALO_ASSET_DIR);
    const std::vector<std::string> paths = picturePaths();
    using clock = std::chrono::steady_clock;
    clock::duration ours{}, bare{};
    size_t placed = 0, decoded = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        placed = loadOurs(paths);
        auto t1 = clock::now();
        decoded = loadBare(paths);
        auto t2 = clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["pictures"] = double(paths.size());
    state.counters["placed"] = double(placed);
    state.counters["decoded"] = double(decoded);
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["ratio"] = double(ours.count()) / double(bare.count());
}
BENCHMARK(BM_AllPicturesOursAgainstBareDecoding)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

BENCHMARK_MAIN();
