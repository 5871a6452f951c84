// assetgen: writes Scoopalo's whole asset tree, or a contact sheet / play-floor mock-up of a written tree.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "icon.h"
#include "pack.h"
#include "review.h"
#include "web_pack.h"

namespace fs = std::filesystem;
using namespace assetgen;

// Returns the exit status 2, so a mistyped command line can be told apart from a run that failed,
// which exits with 1.
static int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen OUTDIR                      write the asset tree into OUTDIR\n"
        "       assetgen --web OUTDIR                the same tree for the web page: WebP pictures, Ogg sounds\n"
        "       assetgen --contact-sheet TREE OUT.png [PREFIX]\n"
        "                                            every picture of TREE (under PREFIX) with its path\n"
        "       assetgen --mockup TREE OUT.png [SCENE]  a scene mock-up made of TREE's pictures\n"
        "       assetgen --orders-montage TREE OUT.png  every order at phone size under each colour vision\n"
        "       assetgen --list                      every path the generator writes\n"
        "       assetgen --icons OUTDIR              the game's icon at every size (and SVG) into OUTDIR\n");
    return 2;
}

// Both generate and --list build their pack here, so the listing and the written tree come from
// the same registrations. An area whose add function is not called here appears in neither.
static Pack makePack() {
    Pack pack;
    addFloorArt(pack);
    addFlavourArt(pack);
    addToppingArt(pack);
    addConeArt(pack);
    addCustomerArt(pack);
    addWindowArt(pack);
    addMenuArt(pack);
    addGuidanceArt(pack);
    addOptionsArt(pack);
    addTitleArt(pack);
    addSelectionArt(pack);
    addSheetArt(pack);
    addSounds(pack);
    addFont(pack);
    return pack;
}

// Runs every job on all cores; the heaviest (music, voices) are listed first by their art areas.
static int generate(const fs::path& out) {
    auto start = std::chrono::steady_clock::now();
    Pack pack = makePack();
    const auto& jobs = pack.jobs();
    // Workers go through this list of indices instead of the jobs themselves, so the run order can
    // change while the pack stays as registered. The partition is stable, so the registered order
    // holds within the sounds and within the pictures.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // sounds first: they take longest, so they start while the pictures are drawn
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return jobs[i].write != nullptr; });
    // Shared ticket counter: fetch_add hands each index to exactly one worker, and a worker stops
    // at its first index past the end. With 3 jobs and 2 workers the counter finishes at 5.
    std::atomic<size_t> next{0};
    std::mutex errMutex;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t k; (k = next.fetch_add(1)) < order.size();) {
            const Job& job = jobs[order[k]];
            // The try sits inside the loop, so a failed job is noted and its worker goes on to the
            // next one. An exception that left the thread function would end the whole program.
            try {
                fs::path file = out / packedName(job.path);
                if (job.write) {
                    fs::create_directories(file.parent_path());
                    job.write(file);
                } else {
                    cairo_surface_t* s = render(job);
                    if (packFormat() == PackFormat::web)
                        writeWebp(s, file, job.path);
                    else
                        writePng(s, file);
                    cairo_surface_destroy(s);
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errMutex);
                errors.push_back(job.path + ": " + e.what());
            }
        }
    };
    // Between 2 and 8 threads: 16 cores give 8, and a hardware_concurrency of 0, meaning unknown,
    // gives 2.
    unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    // The workers hold references to this function's locals, so all must be joined before errors
    // is read without the lock and before pack goes away.
    for (auto& t : threads) t.join();
    for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: wrote %zu files into %s in %.1f s\n", jobs.size(), out.c_str(), secs);
    return 0;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "--list") {
            Pack pack = makePack();
            // Prints the paths as registered; generate passes them through packedName before it
            // writes.
            for (const auto& j : pack.jobs()) std::printf("%s\n", j.path.c_str());
            return 0;
        }
        if (args.size() == 2 && args[0] == "--icons") {
            int written = writeIcons(args[1]);
            std::printf("assetgen: wrote %d icon files into %s\n", written, args[1].c_str());
            return 0;
        }
        if ((args.size() == 3 || args.size() == 4) && args[0] == "--contact-sheet")
            return contactSheet(args[1], args[2], args.size() == 4 ? args[3] : "");
        if (args.size() == 3 && args[0] == "--orders-montage") return ordersMontage(args[1], args[2]);
        if ((args.size() == 3 || args.size() == 4) && args[0] == "--mockup")
            return mockup(args[1], args[2], args.size() == 4 ? args[3] : "floor");
        // An argument with a leading dash is not taken as OUTDIR, so a lone --web or a misspelt
        // option reaches the usage text instead of creating a tree of that name.
        if (args.size() == 1 && !args[0].starts_with("-")) return generate(args[0]);
        if (args.size() == 2 && args[0] == "--web") {
            // The format must be set before generate starts, because its workers read it for every
            // picture.
            setPackFormat(PackFormat::web);
            return generate(args[1]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return usage();
}
