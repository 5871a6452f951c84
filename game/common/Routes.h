// The scenes a scene can send the player to without knowing the folder that makes them.
#pragma once

namespace pf {
class Scene;
}

// Where a scene can send the player. shell/, which knows every scene, installs how each is made.
enum class Route {
    Playing,        // the play scene of the level in the level record
    MainMenu,       // the main menu
    LevelCompleted, // the loading scene, on its way to the level-completed scene
    GameOver,       // the loading scene, on its way to the game-over scene
};

namespace routes {

inline constexpr int ROUTE_COUNT = 4;

// Makes a route's first scene (setting the loading scene's route first where it goes through it).
using SceneMaker = pf::Scene* (*)();

// Installs how the scene of `route` is made; null takes it away again.
void install(Route route, SceneMaker make);
// Whether a maker is installed for `route`.
bool isInstalled(Route route);
// Replaces the running scene with a new scene of `route`, cross-fading for `fade` seconds.
void show(Route route, float fade);

} // namespace routes
