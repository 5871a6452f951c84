// Calls into the host activity (advertising and the exit dialogue), by name, skipped when the host lacks them.
#pragma once

namespace host {

// The host activity's class path; the host registers its operations under it.
inline constexpr const char* ACTIVITY_CLASS = "org/scoopalo/app/AppActivity";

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

} // namespace host
