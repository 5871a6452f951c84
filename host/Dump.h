// The automation dump: the game's state as one line of JSON.
#pragma once
#include <string>

namespace pf {
class Node;
class Scene;
}

namespace host {

class JsonWriter;

// Frame and time, the scene shown (its game layer's class name), whether a transition runs, every
// setting, the host calls and sound effects since the previous dump, the music, and the scene's tree.
std::string dumpState();
// The scene the dump describes: the running one, or the outgoing one while a transition runs.
pf::Scene* dumpedScene();
// One node with its subtree, as the dump's `tree` holds it.
void dumpNode(JsonWriter& out, const pf::Node& node);

} // namespace host
