// A scene file that reaches up to the director and speaks SDL: both lines break the layer rules.
#include "scene/Node.h"
#include "core/Director.h"
#include <SDL.h>
