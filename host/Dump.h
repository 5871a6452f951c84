// The automation dump: the game's state as one line of JSON.
#pragma once
#include <string>

namespace pf {
class JsonWriter;
class Node;
class Scene;
}

namespace host {

// Frame and time, the scene shown (its game layer's class name), whether a transition runs, every
// setting, the host calls and sound effects since the previous dump, the music, and the scene's tree.
// The calls and effects are kept until forgetSinceDump(): a dump that cannot be written loses nothing.
std::string dumpState();
// Moves the host calls and sound effects made so far into the dump's own record, so that none is
// lost however many a script lets pass between two dumps; the host calls it after every frame.
void collectSinceDump();
// Forgets the calls and effects collected so far: the dump that reported them has been delivered.
void forgetSinceDump();
// The scene the dump describes: the running one, or the outgoing one while a transition runs.
pf::Scene* dumpedScene();
// One node with its subtree, as the dump's `tree` holds it.
void dumpNode(pf::JsonWriter& out, const pf::Node& node);

} // namespace host
