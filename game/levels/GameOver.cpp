// The game-over scene: the result scene with the "Time's up!" title.
#include "levels/GameOver.h"

#include "common/SceneSetup.h"

pf::Scene* GameOver::createScene() { return sceneHolding<GameOver>(); }

GameOver* GameOver::create() { return pf::createAutoreleased<GameOver>(); }
