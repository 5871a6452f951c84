// The scoopalo program run headless with small scripts: exit status, errors, answers, files written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/SettingsStore.h"

// Runs the built program as a child process with small scripts and judges it by its exit status,
// its captured output and the files it leaves. The fixture gives each test a folder of its own;
// run() adds the data folder and the headless switch, and runProgram() starts the child, waits for
// it and reads its output back. Runs within one test share the data folder unless the test clears
// or replaces it, so a later run sees what an earlier one stored. The test with two copies starts
// its first one by hand over pipes, because runProgram() returns only after the child has ended.
extern char** environ;

#ifdef SCOOPALO_PROGRAM
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The status stays -1 when the program could not be started, a value that no finished run gives.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a JSON
// parse error in the test that wanted it.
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
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps the tests of one program apart. Process ids are used again in time, so a folder
        // left under the same name is removed first.
        dir_ = fs::temp_directory_path() / ("scoopalo-run-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces a file of the same name; the folder it goes into must exist. The temporary stream
    // closes at the end of its statement, so the text is written out before the path is handed to
    // a child.
    fs::path file(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs the program with `args` (after --headless --data-dir), standard input from `input`.
    Outcome run(std::vector<std::string> args, const std::string& input = "", bool headless = true) {
        // Both insertions go to the front, so the caller's arguments come last: --headless,
        // --data-dir, the folder, then `args`.
        args.insert(args.begin(), {"--data-dir", (dir_ / "data").string()});
        if (headless) args.insert(args.begin(), "--headless");
        return runProgram(std::move(args), input);
    }
    // Runs the program with exactly `args`, the environment changed by `env` ("NAME=value" each).
    Outcome runProgram(std::vector<std::string> args, const std::string& input = "",
                       const std::vector<std::string>& env = {}) {
        args.insert(args.begin(), SCOOPALO_PROGRAM);
        // These names are the same for each run, so the next run in a test overwrites them. The
        // Outcome keeps copies of the text, which is why two outcomes can be compared.
        fs::path in = file("stdin.txt", input), out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The pointers lead into the strings of `args`, so the vector must not grow or change from
        // here until the child is started. posix_spawn also needs the null pointer at the end.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            // The comparison takes in the name and its equals sign: a change \"HOME=/x\" drops the
            // entry that starts with \"HOME=\" but leaves one such as \"HOMEPAGE=\" alone. Without
            // this the child would get two entries of one name.
            for (const std::string& change : env)
                replaced |= entry.rfind(change.substr(0, change.find('=') + 1), 0) == 0;
            if (!replaced) environment.push_back(entry);
        }
        environment.insert(environment.end(), env.begin(), env.end());
        // Collected only after the insertion above, because a growing vector moves its strings and
        // would leave these pointers dangling.
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        Outcome r;
        int failed = posix_spawn(&pid, SCOOPALO_PROGRAM, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << "cannot start " << SCOOPALO_PROGRAM;
        // Without a child there is nothing to wait for: pid may still be 0, and waitpid would take
        // that as any child in this process group.
        if (failed) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal is reported as a shell does it: an abort, signal 6, gives 134.
        // A crash therefore cannot pass for the 0, 1 or 2 that the tests expect.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    // The build's asset pack as a tree of links to its files, every file but `left out` there.
    fs::path linkedAssets(const std::string& name, const std::vector<std::string>& leftOut = {}) {
        fs::path tree = dir_ / name;
        const fs::path pack = SCOOPALO_ASSET_DIR;
        // The iterator names a folder before the files inside it, so the folder for a link is
        // there when the link is made.
        for (const auto& entry : fs::recursive_directory_iterator(pack)) {
            const fs::path to = tree / fs::relative(entry.path(), pack);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        // Removing a link leaves the file it points to alone, so the build's pack keeps its files.
        for (const std::string& path : leftOut) fs::remove(tree / path);
        return tree;
    }

    fs::path dir_;
};

TEST_F(HeadlessRun, AScriptRunsToItsQuitAndWritesItsDumpAndShot) {
    fs::path dump = dir_ / "state.json", shot = dir_ / "frame.png";
    // The last command stands after quit on purpose: if it ran, there would be 100 frames too
    // many. The comment line at the start must be skipped without an error.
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
    // In this format the bytes lie in the order red, green, blue, alpha on any machine, so p[3]
    // below is the alpha whatever format the file was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(rgba);
    int seeThrough = 0, distinct = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by the pitch, since a surface may pad its rows beyond four bytes a
            // pixel.
            const Uint8* p = pixels + y * rgba->pitch + x * 4;
            seeThrough += p[3] != 255;
            // Counts the pixels that differ from the top left one. A flat picture gives 0; the
            // check below wants more than a tenth of the 614400 pixels, that is over 61440.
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
    // The time includes starting and ending the program, so only a lower bound can be checked.
    // There are 66 gaps between 67 frames, which makes 1.1 s, and 0.01 s is allowed for the clock.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GE(seconds, 66.0 / 60 - 0.01) << "in a window a script runs in real time: 67 frames take 66/60 s at least";
    EXPECT_NE(r.err.find("drawing the window through SDL's"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(shot));
}

// Tap to place in the desktop window: level 1's first order (a scoop of tub 4 on a plain cone) put
// together and handed over with taps alone; without the option the same taps serve nobody.
TEST_F(HeadlessRun, TapToPlaceServesAnOrderWithTapsInTheWindow) {
    for (bool tapToPlace : {false, true}) {
        SCOPED_TRACE(tapToPlace);
        // Both passes start from an empty data folder, so nothing stored by the first can change
        // what the second meets.
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        const fs::path dump = dir_ / "served.json";
        const std::string taps = "tap 278 48\nwait 1\n"       // the cone button, and the cone pops up
                                 "tap 294 117\ntap 414 165\n" // the tub, then the cone
                                 "tap 414 165\ntap 228 458\n" // the cone, then the first order's bubble
                                 "wait 1\ndump " +
                                 dump.string() + "\nquit\n";
        std::vector<std::string> args = {"--no-ads",
                                         "--seed",
                                         "7",
                                         "--level",
                                         "1",
                                         "--script",
                                         file("s.txt", "clock 1767225600\nwait 6\n" + taps).string()};
        // The option is the one thing that differs between the passes: seed, clock, level and taps
        // are the same, so a different count of customers served comes from it.
        if (tapToPlace) args.insert(args.end(), {"--assist", "tap-to-place"});
        Outcome r = run(args, "", false);
        ASSERT_EQ(r.status, 0) << r.err;
        Json state = Json::parse(slurp(dump));
        // Stays -1 when the dump has no PlayingScene. The pass without the option expects 0, so it
        // cannot succeed merely because the level never opened.
        int served = -1;
        // A std::function, because the lambda calls itself for the children. at() throws on a
        // missing key, so a node without a class or a children list fails the test.
        std::function<void(const Json&)> find = [&](const Json& node) {
            if (node.at("class") == "PlayingScene") served = node.at("fields").at("servedCustomerCount").get<int>();
            for (const Json& child : node.at("children")) find(child);
        };
        find(state.at("tree"));
        EXPECT_EQ(served, tapToPlace ? 1 : 0);
        EXPECT_EQ(state.at("settings").count("assistTapToPlace"), 0u) << "a one-run setting is not stored";
    }
}

// The back key brings up the exit dialogue; behind it the game is in the background (no frames run).
TEST_F(HeadlessRun, TheExitDialogueHoldsTheGameUntilStayAndQuitEndsTheRun) {
    const std::string stay = "385 257", quit = "575 257"; // the middles of the dialogue's buttons
    auto dump = [&](const char* name) { return "dump " + (dir_ / name).string() + "\n"; };
    // Dump a is taken as the dialogue comes up and b after a second's wait behind it. The tap on
    // Stay and two frames lead to c. Then one back key opens the dialogue and the next answers it,
    // so the frame before d runs in the game. The last back key opens it once more for Quit, which
    // ends the run before the echo.
    fs::path script = file("s.txt", "frames 3\nkey back\n" + dump("a.json") + "wait 1\n" + dump("b.json") + "tap " +
                                        stay + "\nframes 2\n" + dump("c.json") + "key back\nkey back\nframes 1\n" +
                                        dump("d.json") + "key back\ntap " + quit + "\necho not reached\n");
    Outcome r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "nothing runs after Quit";
    Json a = Json::parse(slurp(dir_ / "a.json")), b = Json::parse(slurp(dir_ / "b.json"));
    Json c = Json::parse(slurp(dir_ / "c.json")), d = Json::parse(slurp(dir_ / "d.json"));
    bool asked = false;
    // Each recorded host call is a list with its name first. The |= keeps an earlier match when
    // later calls have other names.
    for (const Json& call : a.at("host")) asked |= call.at(0).get<std::string>() == "showExitDialogue";
    EXPECT_TRUE(asked);
    EXPECT_EQ(b.at("frame").get<double>(), a.at("frame").get<double>()) << "no game frame runs behind the dialogue";
    EXPECT_GT(c.at("frame").get<double>(), b.at("frame").get<double>()) << "Stay brings the game back";
    EXPECT_GT(d.at("frame").get<double>(), c.at("frame").get<double>()) << "the back key over the dialogue means Stay";
}

TEST_F(HeadlessRun, ABadLineOrAMissingScriptStopsBeforeAnythingRuns) {
    // The bad line comes after a good one, so this also shows that the script is checked whole
    // before its first command runs.
    fs::path script = file("bad.txt", "frames 1\njmp 3\nquit\n");
    Outcome r = run({"--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script:2: unknown command 'jmp'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "scoopalo.db")) << "the game never started";

    Outcome missing = run({"--script", (dir_ / "nothing.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;

    // This device never ends, so a program that read to the end of the file would not come back;
    // it has to give up at a size limit.
    Outcome endless = run({"--script", "/dev/zero"});
    EXPECT_EQ(endless.status, 2);
    EXPECT_NE(endless.err.find("script: cannot read '/dev/zero': it is larger than"), std::string::npos) << endless.err;

    // A bad option ends with status 2, as a bad script does. The tests below get 1 when a
    // well-formed command or the start of the game fails.
    Outcome option = run({"--level", "46"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("--level"), std::string::npos) << option.err;
}

TEST_F(HeadlessRun, AFailingCommandIsReportedAndTheRunEndsInFailure) {
    fs::path script = file("s.txt", "host interstitial close\necho still here\n");
    Outcome r = run({"--script", script.string()});
    // The failure is remembered until the end of the script: the echo after it succeeds, yet the
    // status is still 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:1: no interstitial card is showing"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "still here\n") << "the run goes on after a failed command";
}

TEST_F(HeadlessRun, StandardInputIsAnsweredCommandByCommand) {
    Outcome r = run({"--script", "-"}, "frames 2\n\ndump -\nbogus 1\nhost interstitial close\necho hi\nup 5 5\n"
                                       "dump /nonexistent/folder/a.json\ndump -\nquit\nframes 1\n");
    // Over standard input the errors are given as answers and do not count towards the exit
    // status, unlike those of a script file.
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // The nine commands up to quit get one closing line each, an ok or an error. The two dumps to
    // standard output and the echo add a line of their own, which makes twelve. The empty line
    // gets no answer, and neither does the command after quit.
    ASSERT_EQ(got.size(), 12u) << r.out;
    EXPECT_EQ(got[0], "ok");
    // The dump must stay on a single line, or a reader that takes one answer per line would lose
    // its place.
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

// The lock is held on the data folder itself: a second copy is refused even when every file beside
// the store has been deleted under the first one.
TEST_F(HeadlessRun, ASecondCopyOnTheSameDataFolderSaysSoAndLeaves) {
    // In each pair the first end is for reading and the second for writing. The child gets the
    // reading end of one as its input and the writing end of the other as its output.
    int toFirst[2], fromFirst[2];
    ASSERT_EQ(pipe(toFirst), 0);
    ASSERT_EQ(pipe(fromFirst), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toFirst[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromFirst[1], 1);
    // The actions run in the order they were added, so this must come after the two dup2 calls. It
    // closes the child's other copies of the pipe ends; with its own copy of toFirst[1] open, the
    // child would never see the end of its input.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = SCOOPALO_PROGRAM, data = (dir_ / "data").string();
    std::vector<std::string> args = {program, "--headless", "--data-dir", data, "--script", "-"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, SCOOPALO_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies by now. If this process kept fromFirst[1] open, the read below
    // would wait forever should the first copy die, instead of returning at the end of the file.
    close(toFirst[0]);
    close(fromFirst[1]);
    ASSERT_EQ(write(toFirst[1], "echo up\n", 8), 8);
    char answer[3] = {};
    // Waits until the first copy has answered its echo, so the second is started only when the
    // first is up.
    ASSERT_EQ(read(fromFirst[0], answer, 3), 3) << "the first copy started";
    EXPECT_EQ(std::string(answer, 3), "up\n");
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
        if (entry.path().filename() != "scoopalo.db" && entry.path().filename() != "scoopalo.db-wal" &&
            entry.path().filename() != "scoopalo.db-shm")
            fs::remove(entry.path());

    Outcome second = run({"--script", file("s.txt", "quit\n").string()});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("Scoopalo is already running"), std::string::npos) << second.err;

    ASSERT_EQ(write(toFirst[1], "quit\n", 5), 5);
    close(toFirst[1]);
    int status = 0;
    // The first copy must have ended before the last run starts, since that run expects to find
    // the data folder free again.
    waitpid(first, &status, 0);
    close(fromFirst[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Outcome free = run({"--script", file("s.txt", "quit\n").string()});
    EXPECT_EQ(free.status, 0) << free.err;
}

// A data or asset folder that cannot be used ends the run before any scene with one line that names
// the folder and the reason, and exit status 1.
TEST_F(HeadlessRun, AnUnusableFolderIsNamedWithItsReasonInOneLine) {
    // A single name of 5000 characters, well over what Linux allows for one name or for a whole
    // path.
    const std::string tooLong = "/tmp/" + std::string(5000, 'n');
    file("a-file", "not a folder");
    const std::string aFile = (dir_ / "a-file").string(), nowhere = (dir_ / "nowhere").string();
    fs::create_directories(dir_ / "empty");
    struct Case {
        std::vector<std::string> args;
        std::string path, reason;
    };
    const Case cases[] = {
        {{"--data-dir", aFile}, aFile, "it is not a folder"},
        {{"--data-dir", aFile + "/data"}, aFile + "/data", aFile + " is not a folder"},
        {{"--data-dir", tooLong}, tooLong, "File name too long"},
        {{"--assets", nowhere}, nowhere, "No such file or directory"},
        {{"--assets", aFile}, aFile, "it is not a folder"},
        {{"--assets", tooLong}, tooLong, "File name too long"},
        {{"--assets", (dir_ / "empty").string()},
         (dir_ / "empty").string(),
         "'Privacy_Policy/privacy.png' cannot be read (it is missing)"},
        {{"--assets", linkedAssets("gap", {"PlayingScene/top/topBar.png"}).string()},
         (dir_ / "gap").string(),
         "'PlayingScene/top/topBar.png' cannot be read (it is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1].substr(0, 80));
        std::vector<std::string> args = {"--headless", "--script", file("s.txt", "echo played\nquit\n").string()};
        // The cases about the data folder bring their own --data-dir; the others get the test's
        // folder, so that only the asset folder is at fault.
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = runProgram(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "") << "no scene ran";
        // Counting line ends shows that the reason came as one line, with nothing logged around
        // it. The rfind at position 0 then checks that this line starts with the program's name.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("scoopalo: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// A picture, a font and the sparkle that are there but cannot be read: the game starts, shows a
// placeholder for the picture, names each file in the log, and a purchase in the store goes through.
TEST_F(HeadlessRun, ADamagedPictureFontOrParticleFileLeavesAPlaceholderAndPlayGoesOn) {
    const std::vector<std::string> damaged = {"PlayingScene/top/topBar.png", "fonts/arial.ttf",
                                              "sound/sound/flowerShine.plist", "PlayingScene/store/2.png"};
    fs::path pack = linkedAssets("damaged", damaged);
    // These paths were left out of the linked tree, so ordinary files are made here. Writing to a
    // link instead would follow it and overwrite the build's own pack.
    for (const std::string& path : damaged) file("damaged/" + path, "not what it says it is");
    // The test puts 500 coins into the store itself and closes it before the program opens the
    // same file. The item costs 100, so 400 are left after the purchase.
    ASSERT_TRUE(pf::SettingsStore::getInstance().open((dir_ / "data" / "scoopalo.db").string()));
    pf::SettingsStore::getInstance().setIntegerForKey("TOTALCOIN", 500);
    pf::SettingsStore::getInstance().close();
    const std::string lockedTub = "67 257", firstItem = "300 365";
    Outcome r = run({"--level", "1", "--assets", pack.string(), "--script",
                     file("s.txt", "wait 4\ntap " + lockedTub + "\nwait 1\ntap " + firstItem + "\nwait 2\ndump " +
                                       (dir_ / "d.json").string() + "\nquit\n")
                         .string()});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& path : damaged) EXPECT_NE(r.err.find(path), std::string::npos) << path << r.err;
    Json d = Json::parse(slurp(dir_ / "d.json"));
    EXPECT_EQ(d["scene"], "PlayingScene");
    EXPECT_EQ(d["settings"]["TOTALCOIN"], 400);
    EXPECT_EQ(d["settings"]["btnStore1"], 1);
    EXPECT_NE(slurp(dir_ / "d.json").find("\"picture\":\"PlayingScene/top/topBar.png\""), std::string::npos)
        << "the top bar stands in its place, as a placeholder";
}

// Whatever the umask, the folders the game makes and its store are for the player alone.
TEST_F(HeadlessRun, TheDataFolderAndStoreAreForTheirOwnerOnlyUnderAnyUmask) {
    // Neither folder exists yet, so the program has to make both, and the one in between is
    // checked as well as the last.
    const fs::path deeper = dir_ / "made" / "deeper";
    // A child inherits the umask. With 0 nothing is masked, so the permissions found below are
    // those the program asked for itself. The old value is put back straight after the run, before
    // other files are made.
    const mode_t previous = umask(0);
    Outcome r = runProgram({"--headless", "--data-dir", deeper.string(), "--script", file("s.txt", "quit\n").string()});
    umask(previous);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto ownerOnly = fs::perms::owner_all, readWrite = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(dir_ / "made").permissions(), ownerOnly);
    EXPECT_EQ(fs::status(deeper).permissions(), ownerOnly);
    EXPECT_EQ(fs::status(deeper / "scoopalo.db").permissions(), readWrite);
}

TEST_F(HeadlessRun, ASymbolicLinkInPlaceOfTheStoreIsRefused) {
    file("elsewhere", "someone else's file");
    // The link leads to a file that exists, so opening the store by its path would reach that
    // file. The check of its text at the end shows that nothing was written through the link.
    fs::create_symlink(dir_ / "elsewhere", dir_ / "data" / "scoopalo.db");
    Outcome r = run({"--script", file("s.txt", "quit\n").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find((dir_ / "data" / "scoopalo.db").string() + " is a symbolic link"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(dir_ / "elsewhere"), "someone else's file");
}

// XDG_DATA_HOME counts only when it is an absolute path; otherwise the store lives under ~/.local/share.
TEST_F(HeadlessRun, AnEmptyOrRelativeXdgDataHomeIsIgnored) {
    const std::string home = (dir_ / "home").string(), xdg = (dir_ / "xdg").string();
    struct Case {
        std::string xdgDataHome;
        fs::path store;
    };
    const Case cases[] = {
        {"", dir_ / "home/.local/share/Scoopalo/Scoopalo/scoopalo.db"},
        {"relative/data", dir_ / "home/.local/share/Scoopalo/Scoopalo/scoopalo.db"},
        {xdg, dir_ / "xdg/Scoopalo/Scoopalo/scoopalo.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdgDataHome);
        // Both places are emptied for each case, since the first two cases expect the same path
        // and a store left by the first would satisfy the second.
        fs::remove_all(dir_ / "home");
        fs::remove_all(dir_ / "xdg");
        // Started without --data-dir, so that the program picks the folder itself. HOME points
        // into the test's folder, which keeps the run away from the store of whoever runs the
        // tests.
        Outcome r = runProgram({"--headless", "--script", file("s.txt", "quit\n").string()}, "",
                               {"HOME=" + home, "XDG_DATA_HOME=" + c.xdgDataHome});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(c.store)) << c.store;
    }
    EXPECT_FALSE(fs::exists(dir_ / "relative"));
}

// A shot or a dump that cannot be written whole is an error, never an "ok" with a short file, and
// the file it would have replaced stays as it was.
TEST_F(HeadlessRun, AShotOrDumpToAFullDiskFails) {
    // This device can be opened, but writing to it fails as on a full disk. The error therefore
    // comes from the writing and not from the opening.
    Outcome r = run({"--script", file("s.txt", "frames 1\nshot /dev/full\ndump /dev/full\necho on\n").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:2: cannot write /dev/full: No space left on device"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("script:3: cannot write /dev/full: No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "on\n");

    // Files larger than a limit cannot be written: the files a dump and a shot would replace stay whole.
    const fs::path dump = file("old.json", "the previous dump"), shot = file("old.png", "the previous shot");
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard one stays, so the process may raise its limit again
    // afterwards without special rights.
    struct rlimit small = previous;
    small.rlim_cur = 40000; // room for the store, not for a dump of the shop floor or a shot of it
    // By default this signal ends a process that writes past the limit. An ignored signal stays
    // ignored in a started program, so there the write fails with \"File too large\" and can be
    // reported. It is ignored before the limit is set and restored after the limit is lifted, so
    // this process is covered too.
    auto* was = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Outcome cramped = run({"--level", "1", "--script",
                           file("s.txt", "wait 1\ndump " + dump.string() + "\nshot " + shot.string() + "\n").string()});
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, was);
    EXPECT_EQ(cramped.status, 1) << cramped.err;
    EXPECT_NE(cramped.err.find("script:2: cannot write " + dump.string() + ": File too large"), std::string::npos)
        << cramped.err;
    EXPECT_NE(cramped.err.find("script:3: cannot write " + shot.string() + ": File too large"), std::string::npos)
        << cramped.err;
    EXPECT_EQ(slurp(dump), "the previous dump");
    EXPECT_EQ(slurp(shot), "the previous shot");
    // Nothing with \".part-\" in its name may be left in the folder after the failed writes.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();

    // The same failure over standard input: two error answers and the ok for quit, with no ok
    // after a failed write.
    Outcome piped = run({"--script", "-"}, "shot /dev/full\ndump /dev/full\nquit\n");
    EXPECT_EQ(piped.out, "error: cannot write /dev/full: No space left on device\n"
                         "error: cannot write /dev/full: No space left on device\nok\n");
}

} // namespace
#endif
