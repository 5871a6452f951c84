// The game's button click.
#pragma once

// Plays "sound/click.mp3" once: no loop, pitch 1.0, pan 0, gain 1.0.
void playClick();
