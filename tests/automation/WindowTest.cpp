// The window's events on SDL's dummy video driver: mouse and finger as the one touch, keys, show and hide.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "Window.h"
#include "backends/SdlRenderer.h"

namespace {

// Queues hand-made SDL events, lets a real host::Window turn them into callbacks, and compares
// those callbacks as text. The recorder here writes touches, keys and window changes as short
// strings in the order they come, so a whole exchange is checked as one list. The fixture opens
// and shows a window for each test; its helpers only queue events, and nothing reaches the
// recorder until the window is pumped. The list starts afresh at each pump, while a held touch and
// the touch-screen flag outlast it. Touch names are looked up by the value of InputKind, so they
// must keep that enum's order.
struct Events : host::WindowEvents {
    std::vector<std::string> got;
    void windowTouch(pf::InputKind kind, float x, float y) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream s;
        s << names[int(kind)] << ' ' << x << ' ' << y;
        got.push_back(s.str());
    }
    void windowKey(int code, bool pressed) override {
        got.push_back((pressed ? "down " : "up ") + std::to_string(code));
    }
    void windowShown(bool shown) override { got.push_back(shown ? "shown" : "hidden"); }
    void windowFocused(bool focused) override { got.push_back(focused ? "focused" : "unfocused"); }
    void windowClosed() override { got.push_back("closed"); }
    void windowTouchScreen() override { touchScreen = true; }
    bool touchScreen = false;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a usable video driver the tests are skipped rather than failed.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        std::string error;
        window_ = host::Window::open(error);
        ASSERT_TRUE(window_) << error;
        window_->show();
        window_->pump(events_); // whatever opening the window queued
        events_.got.clear();
    }
    void TearDown() override {
        // The window goes first, while the video subsystem it was made with is still up.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

public:
    // Public because the case table below calls the helpers through a plain WindowTest&, which
    // protected access from a derived test class does not allow. `which` tells a mouse (0) from
    // the mouse events SDL makes out of a finger (SDL_TOUCH_MOUSEID).
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // the member filled must be the one that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        SDL_PushEvent(&e);
    }
    // x and y are fractions of the window, as SDL reports fingers: at 960 by 640, a finger at 0.5,
    // 0.25 is expected as 480 160.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Clearing first makes the answer just the callbacks of this pump; it is a copy, so a later
    // pump does not change it.
    std::vector<std::string> pump() {
        events_.got.clear();
        window_->pump(events_);
        return events_.got;
    }
    std::unique_ptr<host::Window> window_;
    Events events_;
};

using V = std::vector<std::string>;

TEST_F(WindowTest, TheLeftButtonIsTheOneFingerAndMovesCountOnlyWhileItIsDown) {
    int w = 0, h = 0;
    // The finger tests work out their expected points from this size.
    window_->size(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    mouse(SDL_MOUSEMOTION, 5, 5);                         // hovering: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT); // other buttons: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEMOTION, 31, 41, 0, SDL_TOUCH_MOUSEID); // a touch screen's copy: ignored
    mouse(SDL_MOUSEBUTTONUP, 50, 60);
    // The touch ended at 50 60, so this move is hovering again and adds nothing to the list.
    mouse(SDL_MOUSEMOTION, 70, 80);
    EXPECT_EQ(pump(), (V{"began 10 20", "moved 30 40", "ended 50 60"}));

    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    // The touch is cancelled at its last point before the loss of focus is told, so a listener has
    // let go by the time it hears of it.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEBUTTONUP, 10, 20); // the release that follows belongs to no touch
    EXPECT_EQ(pump(), (V{"began 10 20", "cancelled 10 20", "unfocused"}));
}

TEST_F(WindowTest, TheFirstFingerOnATouchScreenIsTheTouchOthersWait) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    // Finger 1 holds the touch, so finger 2's press, move and release all go unreported, and its
    // release does not end the touch. Finger 1 moves on to 0.75 * 960 = 720 and 0.5 * 640 = 320.
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 1, 1.0f, 1.0f);
    EXPECT_EQ(pump(), (V{"began 480 160", "moved 720 320", "ended 960 640"}));
}

TEST_F(WindowTest, AFingerTellsThatATouchScreenIsInUseAMouseDoesNot) {
    // The mouse has to be tried before the finger: nothing here sets the flag back to false once a
    // finger has raised it.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEBUTTONUP, 10, 20);
    pump();
    EXPECT_FALSE(events_.touchScreen);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
    pump();
    EXPECT_TRUE(events_.touchScreen);
}

TEST_F(WindowTest, EscapeIsTheBackKeyOtherKeysKeepTheirCodesAndF11IsTheWindows) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true); // auto-repeat: not a new press
    key(SDL_KEYUP, SDLK_ESCAPE);
    // The back key shares code 6 with Escape, and its release is passed on although no press came
    // before it.
    key(SDL_KEYUP, SDLK_AC_BACK);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    EXPECT_EQ(pump(), (V{"down 6", "up 6", "up 6", "up " + std::to_string(int(SDLK_a))}));
    EXPECT_TRUE(SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) << "F11: full screen";
    key(SDL_KEYDOWN, SDLK_F11);
    // The first F11 made the window full screen and the second takes it back. If the repeat
    // toggled too, the window would end up full screen and the last check would fail.
    key(SDL_KEYDOWN, SDLK_F11, true); // held down: still one toggle
    key(SDL_KEYUP, SDLK_F11);
    EXPECT_TRUE(pump().empty());
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so finding it clear rules out both kinds of
    // full screen.
    EXPECT_FALSE(SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN) << "F11 again: a window again";
}

TEST_F(WindowTest, ATouchThatCanNeverEndIsCancelledWhereTheFingerLastWasAndOthersKeepTheirPoints) {
    struct Case {
        const char* what = nullptr;
        std::function<void(WindowTest&)> events;
        V expected;
    };
    // The cases run in this order on one window, so each must end with no touch held.
    const std::vector<Case> cases = {
        {"a drag that leaves the window and lets go beside it keeps its points",
         [](WindowTest& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
             // Points outside the 960 by 640 window are passed on as they are, neither clamped nor
             // dropped.
             t.mouse(SDL_MOUSEMOTION, -60, 700);
             t.mouse(SDL_MOUSEBUTTONUP, -70, -5);
         },
         {"began 10 20", "moved -60 700", "ended -70 -5"}},
        {"the window loses the keyboard mid-drag",
         [](WindowTest& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
             t.mouse(SDL_MOUSEMOTION, -30, 40);
             t.window(SDL_WINDOWEVENT_FOCUS_LOST);
             // The touch was cancelled at -30 40, so this move and the release after it must not
             // bring it back.
             t.mouse(SDL_MOUSEMOTION, 50, 60);
             t.mouse(SDL_MOUSEBUTTONUP, 50, 60);
         },
         {"began 10 20", "moved -30 40", "cancelled -30 40", "unfocused"}},
        {"the window is hidden mid-drag",
         [](WindowTest& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
             t.mouse(SDL_MOUSEMOTION, 30, 40);
             t.window(SDL_WINDOWEVENT_HIDDEN);
             t.mouse(SDL_MOUSEBUTTONUP, 30, 40);
         },
         {"began 10 20", "moved 30 40", "cancelled 30 40", "hidden"}},
        {"the window is minimised while a finger is down",
         [](WindowTest& t) {
             t.finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
             // The case before already told of a hide and no show came between, yet this one must
             // be told again.
             t.window(SDL_WINDOWEVENT_MINIMIZED);
             t.finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
         },
         {"began 480 160", "cancelled 480 160", "hidden"}},
        {"a press arrives while the last one was never released",
         [](WindowTest& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
             t.mouse(SDL_MOUSEMOTION, 30, 40);
             // The new press first cancels the old touch at 30 40, where it last was, not at 50 60
             // where the new one starts.
             t.mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
             t.mouse(SDL_MOUSEBUTTONUP, 55, 65);
         },
         {"began 10 20", "moved 30 40", "cancelled 30 40", "began 50 60", "ended 55 65"}},
        {"very fast clicks are each a whole tap",
         [](WindowTest& t) {
             // x grows by one with each click, so a tap that was merged, lost or out of order
             // shows up in the list.
             for (int i = 0; i < 3; ++i) {
                 t.mouse(SDL_MOUSEBUTTONDOWN, 100 + i, 200);
                 t.mouse(SDL_MOUSEBUTTONUP, 100 + i, 200);
             }
         },
         {"began 100 200", "ended 100 200", "began 101 200", "ended 101 200", "began 102 200", "ended 102 200"}},
    };
    for (const Case& c : cases) {
        c.events(*this);
        EXPECT_EQ(pump(), c.expected) << c.what;
        // A touch still held would report this move as "moved 1 1".
        mouse(SDL_MOUSEMOTION, 1, 1); // nothing is left held for the next case
        EXPECT_TRUE(pump().empty()) << c.what << ": a touch was left held";
    }
}

TEST_F(WindowTest, F11LeavesAFullScreenItDidNotMake) {
    // Going straight to SDL leaves the window's own F11 handling out of it, so the key must act on
    // the actual state of the window. A toggle that only remembered its own presses would ask for
    // full screen again.
    SDL_SetWindowFullscreen(window_->sdl(), SDL_WINDOW_FULLSCREEN_DESKTOP); // the desktop made it so
    key(SDL_KEYDOWN, SDLK_F11);
    pump();
    EXPECT_FALSE(SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN) << "one F11 is back to a window";
}

TEST_F(WindowTest, MinimisingHidesAndRestoringShowsFocusIsToldClosingCloses) {
    // Minimised and hidden are told alike, as are restored and shown. No touch is held, so no
    // cancel comes before "unfocused".
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(pump(), (V{"hidden", "shown", "hidden", "shown", "unfocused", "focused", "closed"}));
}

// The renderer may make the window again (SDL does for OpenGL): a window given its renderer before
// it is first shown tells of being shown once, and never of a hide the player did not make.
TEST_F(WindowTest, AWindowGivenItsRendererBeforeItShowsIsOnlyEverShown) {
    std::string error;
    std::unique_ptr<host::Window> fresh = host::Window::open(error);
    ASSERT_TRUE(fresh) << error;
    // The renderer is made between open() and show(), because that order is what the test is
    // about.
    std::unique_ptr<pf::SdlRenderer> renderer = pf::SdlRenderer::createForWindow(fresh->sdl(), error);
    ASSERT_TRUE(renderer) << error;
    fresh->show();
    events_.got.clear();
    fresh->pump(events_);
    const V& got = events_.got;
    // Entries are counted instead of comparing the whole list, so other callbacks, such as focus,
    // may come along.
    EXPECT_EQ(std::count(got.begin(), got.end(), "hidden"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "shown"), 1);
    // The renderer must go before the window it draws to; the reverse order of destruction would
    // see to that on an early return as well.
    renderer.reset();
}

} // namespace
