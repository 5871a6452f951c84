// Calls into the host activity (advertising and the exit dialogue), by name, skipped when the host lacks them.
#pragma once
#include "common/HostContract.h"

namespace activity {

void showAddBanner();
void hideAddBanner();
void requestNewInterstitial();
void showAdmobInterstitial();
// True once the requested interstitial has been dismissed. A failed look-up answers false and
// sets *found (when given) to false.
bool isInterstialClosed(bool* found = nullptr);
void showExitDialogue();

// The back-key handling every scene shares: the back key (code 6) asks for the exit dialogue,
// and every key release writes "You pressed back button".
void keyReleased(int keyCode);

} // namespace activity
