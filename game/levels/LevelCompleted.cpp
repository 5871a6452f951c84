// The level-completed scene: the result scene with the "Level complete!" title.
#include "levels/LevelCompleted.h"

#include "common/SceneSetup.h"

pf::Scene* LevelCompleted::createScene() { return sceneHolding<LevelCompleted>(); }

LevelCompleted* LevelCompleted::create() { return pf::createAutoreleased<LevelCompleted>(); }
