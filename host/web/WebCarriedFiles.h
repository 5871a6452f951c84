// Carried progress files in the web page: a copy downloaded, a file chosen by the player, a typed line.
#pragma once

namespace host {

// Installs the game's file handlers for window play in the page (web/page/game.js answers them).
void installWebCarriedFiles();

} // namespace host
