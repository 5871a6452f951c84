// Pausing the level from outside the floor (a script line, the page going hidden): the floor that is
// being played installs its pause here while it is on screen.
#pragma once
#include <functional>

namespace pause_switch {

struct Handler {
    std::function<void()> pause;  // shows the pause panel and holds the floor
    std::function<void()> resume; // as the panel's Resume
    std::function<bool()> paused;
};

// The floor `owner` answers from now on, until it uninstalls.
void install(const void* owner, Handler handler);
// Forgets the handler, if `owner` installed the current one.
void uninstall(const void* owner);

// False when no level is being played (nothing changes then).
bool pause();
bool resume();
// Whether a level is being played and is paused now.
bool isPaused();

} // namespace pause_switch
