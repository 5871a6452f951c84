// A level file that reaches up to the play scene: the level folder lies below the shop.
#include "shop/PlayingScene.h"
