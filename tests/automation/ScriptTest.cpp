// Automation scripts: reading good and bad lines, and what each command does to the game it drives.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ScriptParser.h"
#include "levels/FirstPlay.h"
#include "ScriptRunner.h"
#include "services/Clock.h"

using host::ScriptCommand;
using Op = ScriptCommand::Op;

namespace {

// Reports a line that does not parse, but does not stop the test. The result is also empty for a
// blank or comment line, which counts as good, so callers must know that a command is there before
// they read it.
std::optional<ScriptCommand> parseGood(const std::string& line) {
    std::optional<ScriptCommand> out;
    std::string error;
    EXPECT_TRUE(host::parseScriptLine(line, out, error)) << line << ": " << error;
    return out;
}

TEST(ScriptParse, GoodLines) {
    // What a command should hold after parsing. All fields are compared for each line, so those
    // that a command does not use have to stay zero or empty.
    struct Case {
        const char* line = nullptr;
        Op op{};
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int count = 0;
        float seconds = 0;
        // Every row fills this in, with "" where the command carries no text.
        const char* text = nullptr;
    };
    // Some rows pin a default or a trim: drag without a count makes 10 moves, key back stands for
    // code 6, a carriage return at the end is dropped, and echo loses the spaces at its ends but
    // keeps double ones inside.
    const Case cases[] = {
        {"wait 1.5", Op::Wait, 0, 0, 0, 0, 0, 1.5f, ""},
        {"  wait 0   # trailing comment", Op::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"frames 12", Op::Frames, 0, 0, 0, 0, 12, 0, ""},
        {"down 10 20", Op::Down, 10, 20, 0, 0, 0, 0, ""},
        {"move 0 640", Op::Move, 0, 640, 0, 0, 0, 0, ""},
        {"up 960 0", Op::Up, 960, 0, 0, 0, 0, 0, ""},
        {"cancel 1.25 2.5", Op::Cancel, 1.25f, 2.5f, 0, 0, 0, 0, ""},
        {"down .5 2.", Op::Down, 0.5f, 2, 0, 0, 0, 0, ""},
        {"wait 25e-3", Op::Wait, 0, 0, 0, 0, 0, 0.025f, ""},
        // Too small for the C library to hold exactly: still a valid number of seconds.
        {"wait 4e-320", Op::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"wait 1e-40", Op::Wait, 0, 0, 0, 0, 0, 1e-40f, ""},
        {"wait 0.0000000000000000000000000000000000000000000000001", Op::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"down 1e-300 2", Op::Down, 0, 2, 0, 0, 0, 0, ""},
        {"tap\t480 320", Op::Tap, 480, 320, 0, 0, 0, 0, ""},
        {"drag 1 2 3 4", Op::Drag, 1, 2, 3, 4, 10, 0, ""},
        {"drag 1 2 3 4 25", Op::Drag, 1, 2, 3, 4, 25, 0, ""},
        {"key back", Op::Key, 0, 0, 0, 0, 6, 0, ""},
        {"key 13", Op::Key, 0, 0, 0, 0, 13, 0, ""},
        {"host interstitial ready", Op::InterstitialReady, 0, 0, 0, 0, 0, 0, ""},
        {"host interstitial never", Op::InterstitialNever, 0, 0, 0, 0, 0, 0, ""},
        {"host interstitial close", Op::InterstitialClose, 0, 0, 0, 0, 0, 0, ""},
        {"hints on", Op::HintsOn, 0, 0, 0, 0, 0, 0, ""},
        {"hints off", Op::HintsOff, 0, 0, 0, 0, 0, 0, ""},
        {"pause", Op::Pause, 0, 0, 0, 0, 0, 0, ""},
        {"resume", Op::Resume, 0, 0, 0, 0, 0, 0, ""},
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
        // The comparison allows a few steps between neighbouring floats and no fixed margin, so
        // 1e-40 read as 0 would still fail.
        EXPECT_FLOAT_EQ(command->seconds, c.seconds);
        EXPECT_EQ(command->text, c.text);
    }
    // Checked apart from the table, whose rows have no column for the clock value.
    auto clock = parseGood("clock 1700000000");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->clock, 1700000000);
    // Parsing succeeds here and yields no command; parseGood checks the first half and this loop
    // the second.
    for (const char* nothing : {"", "   ", "# only a comment", "\t# indented comment\r"}) {
        SCOPED_TRACE(nothing);
        EXPECT_FALSE(parseGood(nothing));
    }
}

TEST(ScriptParse, EachKindOfBadLineSaysWhatIsWrong) {
    struct Case {
        const char* line = nullptr;
        // A piece of the message that has to appear somewhere in it, so the wording around it may
        // change.
        const char* says = nullptr;
    };
    // Command words are matched with their case. Numbers are held to plain decimal forms: a
    // leading plus, hex, nan and inf are refused, although the C library would read them. The
    // longest wait is 35791394 seconds, which at 60 frames a second is 2147483640 frames, the last
    // whole second to fit a 32 bit int.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait", "too few arguments"},
        {"wait 1 2", "too many arguments"},
        {"wait -1", "zero or more"},
        {"wait soon", "not a number"},
        {"wait nan", "not a number"},
        {"wait inf", "not a number"},
        {"wait +1", "not a number"},
        {"wait 0x10", "not a number"},
        {"wait 1e", "not a number"},
        {"wait 1..2", "not a number"},
        {"tap 1e999 2", "x '1e999' is not a number"},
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
        {"clock later", "clock 'later' is not a whole number"},
        {"clock 1.5", "clock '1.5' is not a whole number"},
        {"clock 99999999999999999999", "clock '99999999999999999999' is too large"},
        {"wait 1e30", "seconds '1e30' is too long (at most 35791394)"},
        {"frames 99999999999", "frame count '99999999999' is too large"},
        {"drag 1 2 3 4 99999999999", "moves '99999999999' is too large"},
        {"key 99999999999", "key code '99999999999' is too large"},
        {"key -3", "neither 'back' nor a key code"},
        {"host banner ready", "unknown host stand-in 'banner'"},
        {"host interstitial maybe", "unknown interstitial behaviour 'maybe'"},
        {"host interstitial", "too few arguments"},
        {"hints maybe", "hints wants 'on' or 'off', not 'maybe'"},
        {"hints", "too few arguments"},
        {"pause now", "too many arguments"},
        {"dump", "too few arguments"},
        {"dump a b", "too many arguments"},
        {"shot -", "needs a file name"},
        {"quit now", "too many arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ScriptCommand> out;
        std::string error;
        // A bad line has to do three things together: return false, leave no command behind and
        // give a reason.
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
    // The vector still held the three commands of the good script when this call began, so old
    // content is dropped along with the two good lines before the bad one.
    EXPECT_TRUE(commands.empty()) << "nothing of a bad script is kept";

    // The one finger: a touch that does not fit where the finger is (from an earlier line) is a bad line.
    struct Case {
        const char* script = nullptr;
        const char* says = nullptr;
    };
    // Each of these lines is good by itself. The fault shows only when the finger is followed from
    // line to line, which the parser does for the whole text before anything runs.
    const Case fingers[] = {
        {"frames 1\nmove 10 10\n", "script:2: no finger is down; put one down with down X Y first"},
        {"up 10 10\n", "script:1: no finger is down"},
        {"down 1 2\nup 1 2\ncancel 1 2\n", "script:3: no finger is down"},
        {"down 1 2\nmove 5 6\ndown 3 4\n",
         "script:3: the finger is already down (at 5 6, line 1); lift it with up or cancel first"},
        {"down 1 2\ntap 3 4\n", "script:2: the finger is already down"},
        {"down 1 2\n# thinking\ndrag 1 2 3 4\n", "script:3: the finger is already down"},
    };
    for (const Case& c : fingers) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(host::parseScriptText(c.script, commands, error));
        // Compares only the beginning of the message, so a row may leave off the advice that
        // follows.
        EXPECT_EQ(error.substr(0, std::string(c.says).size()), c.says);
    }
    // up, cancel, tap and drag all leave the finger lifted, so the down after any of them fits.
    EXPECT_TRUE(host::parseScriptText("tap 1 1\ndown 1 2\nmove 3 4\ncancel 3 4\ndrag 1 1 2 2\ndown 5 5\nup 5 5\n",
                                      commands, error))
        << error;

    EXPECT_FALSE(host::parseScriptFile("/nonexistent/scoopalo/script.txt", commands, error));
    EXPECT_NE(error.find("cannot open '/nonexistent/scoopalo/script.txt'"), std::string::npos) << error;
    // Linux lets a folder be opened for reading, so a failed open alone would not catch this case;
    // it has its own message.
    EXPECT_FALSE(host::parseScriptFile("/", commands, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// Records what the runner asks of the game.
struct Recorder : host::ScriptTarget {
    std::vector<std::string> log;
    void frame() override { log.push_back("frame"); }
    void touch(pf::InputKind kind, pf::Vec2 at) override {
        // Indexed by the value of the input kind, so the names must stay in the order of that
        // enum.
        static const char* names[] = {"began", "moved", "ended", "cancelled", "pressed", "released"};
        std::ostringstream s;
        s << names[int(kind)] << ' ' << at.x << ' ' << at.y;
        log.push_back(s.str());
    }
    void keyReleased(int code) override { log.push_back("key " + std::to_string(code)); }
    void setCardMode(host::StandIns::CardMode mode) override { log.push_back("mode " + std::to_string(int(mode))); }
    // Refuses every time, which lets a test see how the runner passes on a failure of the game.
    bool closeCard(std::string& error) override {
        error = "no interstitial card is showing";
        return false;
    }
    // Claims success without writing a file.
    bool shot(const std::string& path, std::string&) override {
        log.push_back("shot " + path);
        return true;
    }
};

// Runs the lines on one runner; the last one must end as `expect`, the others finish.
std::vector<std::string> runLines(const std::vector<std::string>& lines, std::string* output = nullptr,
                                  host::ScriptRunner::Outcome expect = host::ScriptRunner::Outcome::Done,
                                  std::string* error = nullptr) {
    // A new recorder and runner for each call, so the finger starts lifted and no log carries
    // over.
    Recorder recorder;
    std::ostringstream out;
    host::ScriptRunner runner(recorder, out);
    std::string what;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are parsed one by one, which skips the parser's check of the finger across lines
        // and leaves that to the runner. The result is read unchecked below, so blank and comment
        // lines must not be passed in.
        auto command = parseGood(lines[i]);
        auto wanted = i + 1 == lines.size() ? expect : host::ScriptRunner::Outcome::Done;
        EXPECT_EQ(runner.run(*command, what), wanted) << lines[i] << ": " << what;
    }
    if (output) *output = out.str();
    if (error) *error = what;
    return recorder.log;
}
std::vector<std::string> runLine(const std::string& line, std::string* output = nullptr,
                                 host::ScriptRunner::Outcome expect = host::ScriptRunner::Outcome::Done) {
    return runLines({line}, output, expect);
}

int countOf(const std::vector<std::string>& log, const std::string& what) {
    return int(std::count(log.begin(), log.end(), what));
}

TEST(ScriptRun, TouchesKeysAndFramesInOrder) {
    using V = std::vector<std::string>;
    // Each touch is followed by a frame, so the game sees the finger down before it is lifted. The
    // brackets around the list keep the macro from splitting it at its commas.
    EXPECT_EQ(runLine("tap 10 20"), (V{"began 10 20", "frame", "ended 10 20", "frame"}));
    EXPECT_EQ(runLine("down 1 2"), (V{"began 1 2", "frame"}));
    EXPECT_EQ(runLines({"down 1 2", "move 3 4", "cancel 5 6"}),
              (V{"began 1 2", "frame", "moved 3 4", "frame", "cancelled 5 6", "frame"}));
    EXPECT_EQ(runLines({"down 1 2", "up 7 8", "tap 1 1"}),
              (V{"began 1 2", "frame", "ended 7 8", "frame", "began 1 1", "frame", "ended 1 1", "frame"}));
    EXPECT_EQ(runLine("key back"), (V{"key 6", "frame"}));
    // Four moves split the way evenly, 25 across and 12.5 up each time. The last move lands on the
    // end point itself, and the finger is lifted there.
    EXPECT_EQ(runLine("drag 0 0 100 50 4"),
              (V{"began 0 0", "frame", "moved 25 12.5", "frame", "moved 50 25", "frame", "moved 75 37.5", "frame",
                 "moved 100 50", "frame", "ended 100 50", "frame"}));
    // One frame for the touch, ten for the moves and one for the lift.
    EXPECT_EQ(countOf(runLine("drag 0 0 100 50"), "frame"), 12) << "ten moves by default";
    EXPECT_EQ(runLine("host interstitial never"), (V{"mode 2"}));
}

// Typed one at a time (standard input), a touch that does not fit is refused and nothing reaches the game.
TEST(ScriptRun, ATouchThatDoesNotFitTheFingerIsRefusedAndDoesNothing) {
    using V = std::vector<std::string>;
    std::string error;
    // The empty log shows that not even a frame passes for a refused touch.
    EXPECT_TRUE(runLines({"move 1 2"}, nullptr, host::ScriptRunner::Outcome::Failed, &error).empty());
    EXPECT_EQ(error, "no finger is down; put one down with down X Y first");
    // Only the first line leaves a trace: the drag is refused as a whole and does not get as far
    // as its first touch.
    EXPECT_EQ(runLines({"down 1 2", "drag 1 2 3 4"}, nullptr, host::ScriptRunner::Outcome::Failed, &error),
              (V{"began 1 2", "frame"}));
    // The message has no line number, unlike the one from parsing a whole script.
    EXPECT_EQ(error, "the finger is already down (at 1 2); lift it with up or cancel first");
}

TEST(ScriptRun, WaitRoundsToTheNearestFrame) {
    struct Case {
        const char* line = nullptr;
        int frames = 0;
    };
    // At 60 frames a second, 0.025 seconds is 1.5 frames and rounds up to 2, while 0.024 is 1.44
    // and rounds down to 1.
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
    // The clock is shared by the whole process: the runner that set it is already gone when it is
    // read here.
    EXPECT_EQ(pf::clock::now(), 1234567);
    // Puts the real time back, so that tests run later in this process do not see the fixed one.
    pf::clock::useReal();
    // Fails because the recorder's closeCard refuses.
    runLine("host interstitial close", &output, host::ScriptRunner::Outcome::Failed);
    runLine("quit", &output, host::ScriptRunner::Outcome::Quit);
    // No level is being played here: pause and resume fail and change nothing; hints switch the run's guidance.
    std::string error;
    runLines({"pause"}, nullptr, host::ScriptRunner::Outcome::Failed, &error);
    EXPECT_EQ(error, "no level is being played");
    runLines({"resume"}, nullptr, host::ScriptRunner::Outcome::Failed, &error);
    // Guidance is global too and outlasts the runner. Switching it on last leaves it on for the
    // tests that follow.
    runLine("hints off");
    EXPECT_FALSE(first_play::guidanceOn());
    runLine("hints on");
    EXPECT_TRUE(first_play::guidanceOn());

    Recorder recorder;
    std::ostringstream out;
    host::ScriptRunner runner(recorder, out);
    auto dump = parseGood("dump /nonexistent/folder/state.json");
    // A dump that cannot be written is an ordinary failure with the path in its message; the
    // runner returns and does not throw.
    EXPECT_EQ(runner.run(*dump, error), host::ScriptRunner::Outcome::Failed);
    EXPECT_NE(error.find("cannot write /nonexistent/folder/state.json"), std::string::npos) << error;
}

} // namespace
