// Files and typed lines the player carries in and out of the game through the host: the desktop
// program saves and finds files in the user's home folder, the web page downloads a file and asks
// the browser for one. The game asks; whatever host runs it answers, once, perhaps later.
#pragma once
#include <functional>
#include <string>

namespace pf::carried {

// `ok` false: `text` says why in a line for the player (empty when the player cancelled).
using Answer = std::function<void(bool ok, const std::string& text)>;
// As Answer, with the file's name beside its bytes.
using FileAnswer = std::function<void(bool ok, const std::string& bytes, const std::string& name)>;

struct Handlers {
    // Hands `bytes` out as a file called `name`; answers with where it went.
    std::function<void(const std::string& name, const std::string& bytes, Answer done)> saveFile;
    // Asks for a file the player saved before; answers with its bytes (at most `maxBytes` + 1 read).
    std::function<void(size_t maxBytes, FileAnswer done)> openFile;
    // Asks the player to type one line; null where the game reads the keys itself.
    std::function<void(const std::string& prompt, Answer done)> askLine;
};

// What the running host offers; a host without it leaves the handlers empty.
void install(Handlers handlers);
const Handlers& handlers();

} // namespace pf::carried
