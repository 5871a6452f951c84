// How each route's scene is made, installed once at start-up by the shell, which knows every scene.
#pragma once

// Installs the makers of every route (common/Routes.h): the play scene, the main menu, and the
// loading scene on its way to the level-completed or the game-over scene; and the pages the settings
// overlay's options button opens.
void installRouteTable();
