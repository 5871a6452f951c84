// Automation scripts: reading good and bad lines, and what each command does to the game it drives.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "services/Clock.h"

using host::ScriptCommand;
using Op = ScriptCommand::Op;

namespace {

std::optional<ScriptCommand> parseGood(const std::string& line) {
    std::optional<ScriptCommand> out;
    std::string error;
    EXPECT_TRUE(host::parseScriptLine(line, out, error)) << line << ": " << error;
    return out;
}

TEST(ScriptParse, GoodLines) {
    struct Case {
        const char* line;
        Op op;
        float x1, y1, x2, y2;
        int count;
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {"wait 1.5", Op::Wait, 0, 0, 0, 0, 0, 1.5f, ""},
        {"  wait 0   # trailing comment", Op::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"frames 12", Op::Frames, 0, 0, 0, 0, 12, 0, ""},
        {"down 10 20", Op::Down, 10, 20, 0, 0, 0, 0, ""},
        {"move 0 640", Op::Move, 0, 640, 0, 0, 0, 0, ""},
        {"up 960 0", Op::Up, 960, 0, 0, 0, 0, 0, ""},
        {"cancel 1.25 2.5", Op::Cancel, 1.25f, 2.5f, 0, 0, 0, 0, ""},
        {"tap\t480 320", Op::Tap, 480, 320, 0, 0, 0, 0, ""},
        {"drag 1 2 3 4", Op::Drag, 1, 2, 3, 4, 10, 0, ""},
        {"drag 1 2 3 4 25", Op::Drag, 1, 2, 3, 4, 25, 0, ""},
        {"key back", Op::Key, 0, 0, 0, 0, 6, 0, ""},
        {"key 13", Op::Key, 0, 0, 0, 0, 13, 0, ""},
        {"host interstitial ready", Op::InterstitialReady, 0, 0, 0, 0, 0, 0, ""},
        {"host interstitial never", Op::InterstitialNever, 0, 0, 0, 0, 0, 0, ""},
        {"host interstitial close", Op::InterstitialClose, 0, 0, 0, 0, 0, 0, ""},
        {"dump out/state.json", Op::Dump, 0, 0, 0, 0, 0, 0, "out/state.json"},
        {"dump -", Op::Dump, 0, 0, 0, 0, 0, 0, "-"},
        {"shot a.png\r", Op::Shot, 0, 0, 0, 0, 0, 0, "a.png"},
        {"echo  level two,  started ", Op::Echo, 0, 0, 0, 0, 0, 0, "level two,  started"},
        {"echo", Op::Echo, 0, 0, 0, 0, 0, 0, ""},
        {"quit", Op::Quit, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto command = parseGood(c.line);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->op, c.op);
        EXPECT_FLOAT_EQ(command->x1, c.x1);
        EXPECT_FLOAT_EQ(command->y1, c.y1);
        EXPECT_FLOAT_EQ(command->x2, c.x2);
        EXPECT_FLOAT_EQ(command->y2, c.y2);
        EXPECT_EQ(command->count, c.count);
        EXPECT_FLOAT_EQ(command->seconds, c.seconds);
        EXPECT_EQ(command->text, c.text);
    }
    auto clock = parseGood("clock 1700000000");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->clock, 1700000000);
    for (const char* nothing : {"", "   ", "# only a comment", "\t# indented comment\r"}) {
        SCOPED_TRACE(nothing);
        EXPECT_FALSE(parseGood(nothing));
    }
}

TEST(ScriptParse, EachKindOfBadLineSaysWhatIsWrong) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait", "too few arguments"},
        {"wait 1 2", "too many arguments"},
        {"wait -1", "zero or more"},
        {"wait soon", "not a number"},
        {"wait nan", "not a number"},
        {"frames 1.5", "whole number"},
        {"frames -2", "whole number"},
        {"tap 10", "too few arguments"},
        {"tap 10 20 30", "too many arguments"},
        {"tap x 20", "x 'x' is not a number"},
        {"down 10 2O", "y '2O' is not a number"},
        {"move 961 10", "outside the screen (0 to 960)"},
        {"up 10 -1", "outside the screen (0 to 640)"},
        {"drag 1 2 3", "too few arguments"},
        {"drag 1 2 3 4 0", "moves '0'"},
        {"drag 1 2 3 4 5 6", "too many arguments"},
        {"key", "too few arguments"},
        {"key home", "neither 'back' nor a key code"},
        {"clock later", "whole number of seconds"},
        {"clock 1.5", "whole number of seconds"},
        {"host banner ready", "unknown host stand-in 'banner'"},
        {"host interstitial maybe", "unknown interstitial behaviour 'maybe'"},
        {"host interstitial", "too few arguments"},
        {"dump", "too few arguments"},
        {"dump a b", "too many arguments"},
        {"shot -", "needs a file name"},
        {"quit now", "too many arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(host::parseScriptLine(c.line, out, error));
        EXPECT_FALSE(out);
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error;
    }
}

TEST(ScriptParse, AScriptStopsAtItsFirstBadLineNamingIt) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::parseScriptText("# start\nwait 1\n\ntap 10 10\nquit\n", commands, error)) << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].line, 5);

    EXPECT_FALSE(host::parseScriptText("wait 1\ntap 10 10\n\ntpa 1 1\nquit\n", commands, error));
    EXPECT_EQ(error, "script:4: unknown command 'tpa'");
    EXPECT_TRUE(commands.empty()) << "nothing of a bad script is kept";

    EXPECT_FALSE(host::parseScriptFile("/nonexistent/scoopalo/script.txt", commands, error));
    EXPECT_NE(error.find("cannot open '/nonexistent/scoopalo/script.txt'"), std::string::npos) << error;
    EXPECT_FALSE(host::parseScriptFile("/", commands, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// Records what the runner asks of the game.
struct Recorder : host::ScriptTarget {
    std::vector<std::string> log;
    void frame() override { log.push_back("frame"); }
    void touch(pf::InputKind kind, pf::Vec2 at) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled", "pressed", "released"};
        std::ostringstream s;
        s << names[int(kind)] << ' ' << at.x << ' ' << at.y;
        log.push_back(s.str());
    }
    void keyReleased(int code) override { log.push_back("key " + std::to_string(code)); }
    void setCardMode(host::StandIns::CardMode mode) override { log.push_back("mode " + std::to_string(int(mode))); }
    bool closeCard(std::string& error) override {
        error = "no interstitial card is showing";
        return false;
    }
    bool shot(const std::string& path, std::string&) override {
        log.push_back("shot " + path);
        return true;
    }
};

std::vector<std::string> runLine(const std::string& line, std::string* output = nullptr,
                                 host::ScriptRunner::Outcome expect = host::ScriptRunner::Outcome::Done) {
    Recorder recorder;
    std::ostringstream out;
    host::ScriptRunner runner(recorder, out);
    auto command = parseGood(line);
    std::string error;
    EXPECT_EQ(runner.run(*command, error), expect) << line << ": " << error;
    if (output) *output = out.str();
    return recorder.log;
}

int countOf(const std::vector<std::string>& log, const std::string& what) {
    return int(std::count(log.begin(), log.end(), what));
}

TEST(ScriptRun, TouchesKeysAndFramesInOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(runLine("tap 10 20"), (V{"began 10 20", "frame", "ended 10 20", "frame"}));
    EXPECT_EQ(runLine("down 1 2"), (V{"began 1 2", "frame"}));
    EXPECT_EQ(runLine("cancel 1 2"), (V{"cancelled 1 2", "frame"}));
    EXPECT_EQ(runLine("key back"), (V{"key 6", "frame"}));
    EXPECT_EQ(runLine("drag 0 0 100 50 4"),
              (V{"began 0 0", "frame", "moved 25 12.5", "frame", "moved 50 25", "frame", "moved 75 37.5", "frame",
                 "moved 100 50", "frame", "ended 100 50", "frame"}));
    EXPECT_EQ(countOf(runLine("drag 0 0 100 50"), "frame"), 12) << "ten moves by default";
    EXPECT_EQ(runLine("host interstitial never"), (V{"mode 2"}));
}

TEST(ScriptRun, WaitRoundsToTheNearestFrame) {
    struct Case {
        const char* line;
        int frames;
    };
    for (Case c : {Case{"wait 0", 0}, Case{"wait 1", 60}, Case{"wait 0.025", 2}, Case{"wait 0.024", 1},
                   Case{"wait 12.5", 750}, Case{"frames 7", 7}}) {
        EXPECT_EQ(countOf(runLine(c.line), "frame"), c.frames) << c.line;
    }
}

TEST(ScriptRun, EchoClockAndFailuresAreReported) {
    std::string output;
    runLine("echo hello there", &output);
    EXPECT_EQ(output, "hello there\n");
    runLine("clock 1234567", &output);
    EXPECT_EQ(pf::clock::now(), 1234567);
    pf::clock::useReal();
    runLine("host interstitial close", &output, host::ScriptRunner::Outcome::Failed);
    runLine("quit", &output, host::ScriptRunner::Outcome::Quit);

    Recorder recorder;
    std::ostringstream out;
    host::ScriptRunner runner(recorder, out);
    std::string error;
    auto dump = parseGood("dump /nonexistent/folder/state.json");
    EXPECT_EQ(runner.run(*dump, error), host::ScriptRunner::Outcome::Failed);
    EXPECT_NE(error.find("cannot write /nonexistent/folder/state.json"), std::string::npos) << error;
}

} // namespace
