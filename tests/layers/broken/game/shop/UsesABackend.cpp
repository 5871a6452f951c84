// A game file that names a backend and SDL's mixer: both lines break the layer rules.
#include "shop/Cone.h"
#include "backends/SdlRenderer.h"
#include <SDL_mixer.h>
#include "scene/Sprite.h"
