// Calls into the host activity through the platform's bridge; a call the host lacks is skipped silently.
#include "common/HostCalls.h"

#include <string>

#include "base/Log.h"
#include "core/EventListener.h"
#include "services/HostBridge.h"
#include "common/GameLog.h"

namespace activity {
namespace {
// Made once: the loading scene calls the host on every tick, and a tick must not allocate.
const std::string& classPath() {
    static const std::string path = CLASS_PATH;
    return path;
}

void callVoid(const std::string& name) { pf::HostBridge::getInstance().callVoid(classPath(), name); }
}

void showAddBanner() {
    static const std::string name = SHOW_ADD_BANNER.name;
    callVoid(name);
}
void hideAddBanner() {
    static const std::string name = HIDE_ADD_BANNER.name;
    callVoid(name);
}
void requestNewInterstitial() {
    static const std::string name = REQUEST_NEW_INTERSTITIAL.name;
    callVoid(name);
}
void showAdmobInterstitial() {
    static const std::string name = SHOW_ADMOB_INTERSTITIAL.name;
    callVoid(name);
}
void showExitDialogue() {
    static const std::string name = SHOW_EXIT_DIALOGUE.name;
    callVoid(name);
}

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
