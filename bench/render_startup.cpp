// Start-up cost of the program: `scoopalo --headless --script` with a script that only quits.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Times whole runs of the program as a child process, from just before the spawn until the child
// has been reaped. A scratch directory with the child's data and a one-line script is made once
// before the loop, shared by the runs and removed at the end. A failed spawn or unclean exit stops
// the measuring early but still reaches that clean-up.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program beside this benchmark in the build tree.
fs::path program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "host" / "scoopalo"; }

void BM_StartupHeadlessQuit(benchmark::State& state) {
    const fs::path exe = program();
    if (!fs::exists(exe)) return state.SkipWithError(("no program at " + exe.string()).c_str());
    const fs::path dir = fs::temp_directory_path() / ("scoopalo-startup-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "quit.txt") << "quit\n";
    std::vector<std::string> args = {
        exe.string(), "--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "quit.txt").string()};
    std::vector<char*> argv;
    // These pointers borrow the strings' own buffers, so args must stay alive and unchanged until
    // the last spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        rusage usage{};
        // Reaps this child and fills in its usage alone, so peaks of separate runs are not mixed.
        wait4(pid, &status, 0, &usage);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not exit cleanly");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&quiet);
    // Linux gives ru_maxrss in KiB, so a largest run of 51200 shows as 50 MiB.
    state.counters["peak_rss_MiB"] = double(peakKb) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupHeadlessQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
