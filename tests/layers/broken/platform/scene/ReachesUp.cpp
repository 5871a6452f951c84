// A scene file that reaches up to the director, once plainly and once through "..", and speaks SDL:
// each of those lines breaks the layer rules.
#include "scene/Node.h"
#include "core/Director.h"
#include <SDL.h>
#include "../core/Director.h"
