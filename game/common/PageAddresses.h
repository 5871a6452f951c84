// The web pages the game opens: the privacy policy and the two app-store pages.
#pragma once

namespace pages {

inline constexpr const char* PRIVACY_POLICY = "https://scoopalo.org/privacy";
// The game's own page on the app store (rate us).
inline constexpr const char* GAME_STORE_PAGE = "https://scoopalo.org/store/scoopalo";
// The maker's page on the app store (more games).
inline constexpr const char* MAKER_STORE_PAGE = "https://scoopalo.org/store/maker";

} // namespace pages
