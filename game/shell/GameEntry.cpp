// The game library's entry points: library load, and starting straight in a level for development.
#include "shell/GameEntry.h"

#include "base/Log.h"
#include "levels/SelectionScene.h"
#include "shell/AppDelegate.h"

namespace game {

void onLibraryLoad() {
    pf::logDebug("main", "Scoopalo library loaded: creating the application");
    // The platform holds it as its application for the rest of the process.
    new AppDelegate();
}

bool startAtLevel(int level) { return SelectionScene::startLevel(level); }

} // namespace game
