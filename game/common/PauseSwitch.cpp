// The pause of the floor on screen, reached from outside it.
#include "common/PauseSwitch.h"

namespace pause_switch {

namespace {
// Keeps a single handler together with its owner and passes pause, resume and the paused question
// on to it. A null owner means that nothing is installed, and the calls then answer false.
struct Installed {
    const void* owner = nullptr;
    Handler handler;
};
Installed& installed() {
    static Installed current;
    return current;
}
} // namespace

void install(const void* owner, Handler handler) { installed() = Installed{owner, std::move(handler)}; }

void uninstall(const void* owner) {
    // A late call from an earlier owner leaves the newer handler in place.
    if (installed().owner == owner) installed() = Installed{};
}

bool pause() {
    if (!installed().owner) return false;
    installed().handler.pause();
    return true;
}

bool resume() {
    if (!installed().owner) return false;
    installed().handler.resume();
    return true;
}

bool isPaused() { return installed().owner && installed().handler.paused(); }

} // namespace pause_switch
