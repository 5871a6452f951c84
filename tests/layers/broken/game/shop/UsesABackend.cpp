// A game file that names a backend, SDL's mixer and the browser: all three lines break the layer rules.
#include "shop/Cone.h"
#include "backends/SdlRenderer.h"
#include <SDL_mixer.h>
#include <emscripten.h>
#include "scene/Sprite.h"
