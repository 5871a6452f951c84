// The host activity's contract: the class path it answers under and its six operations, by name and signature.
#pragma once

namespace activity {

// The class path the host registers its operations under, and the game looks them up under.
inline constexpr const char* CLASS_PATH = "org/scoopalo/app/AppActivity";

// The two kinds of operation: one that returns nothing, one that answers with a flag.
inline constexpr const char* RETURNS_NOTHING = "()V";
inline constexpr const char* RETURNS_FLAG = "()Z";

struct Operation {
    const char* name = nullptr;
    const char* signature = nullptr;
};

inline constexpr Operation SHOW_ADD_BANNER{"showAddBanner", RETURNS_NOTHING};
inline constexpr Operation HIDE_ADD_BANNER{"hideAddBanner", RETURNS_NOTHING};
inline constexpr Operation REQUEST_NEW_INTERSTITIAL{"requestNewInterstitial", RETURNS_NOTHING};
inline constexpr Operation SHOW_ADMOB_INTERSTITIAL{"showAdmobInterstitial", RETURNS_NOTHING};
// True once the requested interstitial has been dismissed.
inline constexpr Operation IS_INTERSTIAL_CLOSED{"isInterstialClosed", RETURNS_FLAG};
inline constexpr Operation SHOW_EXIT_DIALOGUE{"showExitDialogue", RETURNS_NOTHING};

} // namespace activity
