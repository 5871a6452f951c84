// Calls into the host activity through the platform's bridge; a call the host lacks is skipped silently.
#include "common/HostCalls.h"

#include <string>

#include "base/Log.h"
#include "scene/EventListener.h"
#include "services/HostBridge.h"
#include "common/GameLog.h"

namespace activity {
namespace {
// Made once: the loading scene calls the host on every tick, and a tick must not allocate.
const std::string& classPath() {
    static const std::string path = CLASS_PATH;
    return path;
}

// A call of an operation that returns nothing; its name is made into a string once.
template<const Operation& operation>
void callVoid() {
    static const std::string name = operation.name;
    pf::HostBridge::getInstance().callVoid(classPath(), name);
}
} // namespace

void showAddBanner() { callVoid<SHOW_ADD_BANNER>(); }
void hideAddBanner() { callVoid<HIDE_ADD_BANNER>(); }
void requestNewInterstitial() { callVoid<REQUEST_NEW_INTERSTITIAL>(); }
void showAdmobInterstitial() { callVoid<SHOW_ADMOB_INTERSTITIAL>(); }
void showExitDialogue() { callVoid<SHOW_EXIT_DIALOGUE>(); }

bool isInterstialClosed(bool* found) {
    static const std::string name = IS_INTERSTIAL_CLOSED.name;
    bool wasFound = false;
    bool closed = pf::HostBridge::getInstance().callBool(classPath(), name, &wasFound);
    if (found) *found = wasFound;
    return wasFound && closed;
}

void keyReleased(int keyCode) {
    if (keyCode == pf::KeyCode::BACK) showExitDialogue();
    pf::logDebug(GAME_LOG_TAG, "You pressed back button");
}

} // namespace activity
