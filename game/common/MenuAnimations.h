// The looping motions of the menu-like scenes: drifting clouds, rising bubbles, pulsing buttons, spinning rays.
#pragma once

namespace pf {
class Action;
class Node;
class Sprite;
}

// The three clouds: each placed with its top edge at the top of the screen and drifting left without end
// (cloud 1 at once, cloud 2 after 7 s, cloud 3 after 13 s, the same waits on every pass).
void driftCloud(pf::Sprite* cloud, int which, float screenTop);
// A bubble rising from where it stands to just above the top of the screen in 10 s, then back, without end.
void riseBubble(pf::Sprite* bubble, float screenTop);
// Calm motion is on: the looping motions keep their timing and stand still.
bool calmMotion();
// Scale to 1.0 in 0.5 s, then to 0.9 (or `smallest`) in 0.5 s, without end (with calm motion, 1.0 throughout).
pf::Action* pulseForever();
pf::Action* pulseForever(float smallest);
// A turn by `degrees` every `seconds`, without end (with calm motion, no turn).
pf::Action* spinForever(float seconds, float degrees);
// A rotation to `one` and then to `other` degrees, `seconds` each, without end (with calm motion, upright).
pf::Action* swayForever(float seconds, float one, float other);
