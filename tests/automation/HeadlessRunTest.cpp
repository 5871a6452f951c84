// The scoopalo program run headless with small scripts: exit status, errors, answers, files written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern char** environ;

#ifdef SCOOPALO_PROGRAM
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("scoopalo-run-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs the program with `args` (after --headless --data-dir), standard input from `input`.
    Outcome run(std::vector<std::string> args, const std::string& input = "", bool headless = true) {
        args.insert(args.begin(), {"--data-dir", (dir_ / "data").string()});
        if (headless) args.insert(args.begin(), "--headless");
        args.insert(args.begin(), SCOOPALO_PROGRAM);
        fs::path in = file("stdin.txt", input), out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome r;
        int failed = posix_spawn(&pid, SCOOPALO_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << "cannot start " << SCOOPALO_PROGRAM;
        if (failed) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path dir_;
};

TEST_F(HeadlessRun, AScriptRunsToItsQuitAndWritesItsDumpAndShot) {
    fs::path dump = dir_ / "state.json", shot = dir_ / "frame.png";
    fs::path script = file("s.txt", "# a short look\nframes 3\nwait 0.05\necho looked\ndump " + dump.string() +
                                        "\nshot " + shot.string() + "\nquit\nframes 100\n");
    Outcome r = run({"--seed", "7", "--script", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "looked\n");
    Json d = Json::parse(slurp(dump));
    EXPECT_EQ(d.at("frame").get<double>(), 6) << "3 frames, then 0.05 s rounded to 3 frames; nothing after quit";
    EXPECT_TRUE(d.at("tree").contains("children"));
    EXPECT_TRUE(d.at("scene").is_string());

    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 640);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(rgba);
    int seeThrough = 0, distinct = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = pixels + y * rgba->pitch + x * 4;
            seeThrough += p[3] != 255;
            distinct += p[0] != pixels[0] || p[1] != pixels[1] || p[2] != pixels[2];
        }
    EXPECT_EQ(seeThrough, 0) << "a shot is opaque, as the window is";
    EXPECT_GT(distinct, 960 * 640 / 10) << "the privacy notice is drawn, not one flat colour";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

// With SDL's dummy video and audio drivers the windowed path runs too: window, renderer, sound, pacing.
TEST_F(HeadlessRun, AWindowedRunOnTheDummyDriverDrawsAndQuits) {
    fs::path shot = dir_ / "window.png";
    auto started = std::chrono::steady_clock::now();
    Outcome r =
        run({"--script", file("s.txt", "frames 5\nwait 1\nkey back\nshot " + shot.string() + "\nquit\n").string()}, "",
            false);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GE(seconds, 66.0 / 60 - 0.01) << "in a window a script runs in real time: 67 frames take 66/60 s at least";
    EXPECT_NE(r.err.find("drawing the window through SDL's"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(shot));
}

// The back key brings up the exit dialogue; behind it the game is in the background (no frames run).
TEST_F(HeadlessRun, TheExitDialogueHoldsTheGameUntilStayAndQuitEndsTheRun) {
    const std::string stay = "385 257", quit = "575 257"; // the middles of the dialogue's buttons
    auto dump = [&](const char* name) { return "dump " + (dir_ / name).string() + "\n"; };
    fs::path script = file("s.txt", "frames 3\nkey back\n" + dump("a.json") + "wait 1\n" + dump("b.json") + "tap " +
                                        stay + "\nframes 2\n" + dump("c.json") + "key back\nkey back\nframes 1\n" +
                                        dump("d.json") + "key back\ntap " + quit + "\necho not reached\n");
    Outcome r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "nothing runs after Quit";
    Json a = Json::parse(slurp(dir_ / "a.json")), b = Json::parse(slurp(dir_ / "b.json"));
    Json c = Json::parse(slurp(dir_ / "c.json")), d = Json::parse(slurp(dir_ / "d.json"));
    bool asked = false;
    for (const Json& call : a.at("host")) asked |= call.at(0).get<std::string>() == "showExitDialogue";
    EXPECT_TRUE(asked);
    EXPECT_EQ(b.at("frame").get<double>(), a.at("frame").get<double>()) << "no game frame runs behind the dialogue";
    EXPECT_GT(c.at("frame").get<double>(), b.at("frame").get<double>()) << "Stay brings the game back";
    EXPECT_GT(d.at("frame").get<double>(), c.at("frame").get<double>()) << "the back key over the dialogue means Stay";
}

TEST_F(HeadlessRun, ABadLineOrAMissingScriptStopsBeforeAnythingRuns) {
    fs::path script = file("bad.txt", "frames 1\njmp 3\nquit\n");
    Outcome r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script:2: unknown command 'jmp'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "scoopalo.db")) << "the game never started";

    Outcome missing = run({"--script", (dir_ / "nothing.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;

    Outcome option = run({"--level", "46"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("--level"), std::string::npos) << option.err;
}

TEST_F(HeadlessRun, AFailingCommandIsReportedAndTheRunEndsInFailure) {
    fs::path script = file("s.txt", "host interstitial close\necho still here\n");
    Outcome r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:1: no interstitial card is showing"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "still here\n") << "the run goes on after a failed command";
}

TEST_F(HeadlessRun, StandardInputIsAnsweredCommandByCommand) {
    Outcome r = run({"--script", "-"}, "frames 2\n\ndump -\nbogus 1\nhost interstitial close\necho hi\nup 5 5\n"
                                       "dump /nonexistent/folder/a.json\ndump -\nquit\nframes 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 12u) << r.out;
    EXPECT_EQ(got[0], "ok");
    Json d = Json::parse(got[1]);
    EXPECT_EQ(d.at("frame").get<double>(), 2);
    EXPECT_EQ(got[2], "ok");
    EXPECT_EQ(got[3], "error: unknown command 'bogus'");
    EXPECT_EQ(got[4], "error: no interstitial card is showing");
    EXPECT_EQ(got[5], "hi");
    EXPECT_EQ(got[6], "ok");
    EXPECT_EQ(got[7], "error: no finger is down; put one down with down X Y first");
    EXPECT_EQ(got[8], "error: cannot write /nonexistent/folder/a.json: the folder /nonexistent/folder does not exist");
    Json later = Json::parse(got[9]);
    EXPECT_EQ(later.at("frame").get<double>(), 2) << "a refused touch runs no frame";
    EXPECT_EQ(got[10], "ok");
    EXPECT_EQ(got[11], "ok");
}

// Without a window no browser is started: the privacy notice's page is named in the log instead.
TEST_F(HeadlessRun, AHeadlessRunNamesTheWebPageInsteadOfOpeningIt) {
    const std::string privacyButton = "630 201";
    Outcome r = run({"--script", file("s.txt", "frames 2\ntap " + privacyButton + "\nquit\n").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("headless: not opening https://"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("xdg-open"), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, ASecondCopyOnTheSameDataFolderSaysSoAndLeaves) {
    int fd = open((dir_ / "data" / "scoopalo.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    Outcome r = run({"--script", file("s.txt", "quit\n").string()});
    close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Scoopalo is already running"), std::string::npos) << r.err;

    Outcome free = run({"--script", file("s.txt", "quit\n").string()});
    EXPECT_EQ(free.status, 0) << free.err;
}

} // namespace
#endif
