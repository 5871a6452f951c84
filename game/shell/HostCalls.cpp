// Calls into the host activity through the platform's bridge; a call the host lacks is skipped silently.
#include "shell/HostCalls.h"

#include "base/Log.h"
#include "core/EventListener.h"
#include "services/HostBridge.h"
#include "shell/GameLog.h"

namespace host {
namespace {
void callVoid(const char* name) { pf::HostBridge::getInstance().callVoid(ACTIVITY_CLASS, name); }
}

void showAddBanner() { callVoid("showAddBanner"); }
void hideAddBanner() { callVoid("hideAddBanner"); }
void requestNewInterstitial() { callVoid("requestNewInterstitial"); }
void showAdmobInterstitial() { callVoid("showAdmobInterstitial"); }
void showExitDialogue() { callVoid("showExitDialogue"); }

bool isInterstialClosed(bool* found) {
    bool wasFound = false;
    bool closed = pf::HostBridge::getInstance().callBool(ACTIVITY_CLASS, "isInterstialClosed", &wasFound);
    if (found) *found = wasFound;
    return wasFound && closed;
}

void keyReleased(int keyCode) {
    if (keyCode == pf::KeyCode::BACK) showExitDialogue();
    pf::logDebug(GAME_LOG_TAG, "You pressed back button");
}

} // namespace host
