// The automation dump: director, settings, host calls, audio and the node tree written as JSON.
#include "Dump.h"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/DumpFields.h"
#include "base/JsonWriter.h"
#include "common/PauseSwitch.h"
#include "core/Director.h"
#include "levels/FirstPlay.h"
#include "core/Transition.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "services/AudioEngine.h"
#include "services/HostBridge.h"
#include "services/SettingsStore.h"
#include "ui/Widget.h"

namespace host {

namespace {
// What happened since the previous dump, in order.
struct SinceDump {
    // The name of each host call and its signature, in the order they were collected.
    std::vector<std::pair<std::string, std::string>> calls;
    std::vector<std::string> effects;
};
// The one record that collecting, forgetting and dumping share; it's made on first use and lasts
// as long as the program.
SinceDump& sinceDump() {
    static SinceDump record;
    return record;
}
} // namespace

// Moves the waiting host calls and effects to the end of the record. It appends, so it may run
// several times between two dumps and the order is kept.
void collectSinceDump() {
    SinceDump& record = sinceDump();
    for (auto& call : pf::HostBridge::getInstance().takeCalls()) record.calls.push_back(std::move(call));
    for (pf::EffectRequest& effect : pf::AudioEngine::getInstance().takePlayedEffects())
        record.effects.emplace_back(effect.path);
}

// Empties the record alone. Calls and effects still waiting in the bridge and the audio engine
// aren't touched and come with the next collecting.
void forgetSinceDump() { sinceDump() = SinceDump{}; }

pf::Scene* dumpedScene() {
    pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<pf::TransitionScene*>(scene)) {
        // During a transition the scene being left is dumped for as long as the transition has
        // one, and after that the scene coming in. With no running scene the cast gives null and
        // null is returned.
        scene = transition->getOutScene() ? transition->getOutScene() : transition->getInScene();
    }
    return scene;
}

// Writes the node as one object and calls itself for the children, so the JSON nests as the scene
// does. Each beginObject and beginArray needs its end in the same call, or the levels above would
// close wrongly.
void dumpNode(pf::JsonWriter& out, const pf::Node& node) {
    out.beginObject();
    out.key("class").value(node.getDumpClassName());
    out.key("name").value(node.getName());
    out.key("tag").value(node.getTag());
    out.key("picture").value(node.getDumpPicture());
    // A node that isn't a label has no text key at all, which differs from a label with an empty
    // text.
    if (auto* label = dynamic_cast<const pf::Label*>(&node)) out.key("text").value(label->getString());
    out.key("x").value(node.getPositionX());
    out.key("y").value(node.getPositionY());
    out.key("z").value(node.getLocalZOrder());
    out.key("globalZ").value(node.getGlobalZOrder());
    out.key("scaleX").value(node.getScaleX());
    out.key("scaleY").value(node.getScaleY());
    out.key("rotation").value(node.getRotation());
    out.key("opacity").value(int(node.getOpacity()));
    out.key("visible").value(node.isVisible());
    // Widgets, menu items and menus are tried in turn through their own types; other nodes get no
    // enabled key.
    if (auto* widget = dynamic_cast<const pf::ui::Widget*>(&node))
        out.key("enabled").value(widget->isEnabled());
    else if (auto* item = dynamic_cast<const pf::MenuItemImage*>(&node))
        out.key("enabled").value(item->isEnabled());
    else if (auto* menu = dynamic_cast<const pf::Menu*>(&node))
        out.key("enabled").value(menu->isEnabled());
    const pf::Size& size = node.getContentSize();
    // The node's own box runs from 0,0 to its content size, and the transform carries it through
    // all its parents. The four numbers written are left, bottom, right and top, not a width and
    // height.
    pf::Rect world = node.getNodeToWorldTransform().applyToRect(pf::Rect(0, 0, size.width, size.height));
    out.key("world").beginArray();
    out.value(world.getMinX()).value(world.getMinY());
    out.value(world.getMaxX()).value(world.getMaxY());
    out.endArray();
    pf::DumpFields fields;
    // The node fills in the fields particular to it, and they stay apart under their own key so
    // they can't clash with the common ones.
    node.dumpFields(fields);
    out.key("fields");
    fields.write(out);
    out.key("children").beginArray();
    for (const pf::Node* child : node.getChildren()) dumpNode(out, *child);
    out.endArray();
    out.endObject();
}

// Builds the whole state as one JSON text. It adds to the record and reads it but doesn't clear
// it, so without forgetSinceDump between two dumps the second repeats the calls and effects of the
// first.
std::string dumpState() {
    pf::Director* director = pf::Director::getInstance();
    pf::Scene* scene = dumpedScene();
    pf::JsonWriter out;
    out.beginObject();
    out.key("frame").value(uint64_t(director->getTotalFrames()));
    out.key("time").value(director->getTotalTime());
    out.key("scene");
    // The name comes from the scene's first child rather than the scene itself; a scene without
    // children gives null here, though its tree is still written.
    if (scene && !scene->getChildren().empty())
        out.value(scene->getChildren().front()->getDumpClassName());
    else
        out.null();
    out.key("transition").value(director->isInTransition());

    out.key("settings").beginObject();
    for (const auto& [name, stored] : pf::SettingsStore::getInstance().allValues()) {
        out.key(name);
        // A stored value may have one of several types, and visit writes it as the type it holds,
        // so a number isn't turned into text.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // On some platforms long long and int64_t are different types of the same size, so
                // the cast picks the writer's 64-bit form explicitly.
                if constexpr (std::is_same_v<T, long long>)
                    out.value(int64_t(v));
                else
                    out.value(v);
            },
            stored);
    }
    out.endObject();

    // Collected right before writing, so that calls and effects that came after the last
    // collecting are in this dump too.
    collectSinceDump();
    SinceDump& since = sinceDump();
    out.key("host").beginArray();
    // Each call becomes a pair of name and signature; a list rather than an object keeps repeated
    // names and their order.
    for (const auto& [name, signature] : since.calls) out.beginArray().value(name).value(signature).endArray();
    out.endArray();

    pf::AudioEngine& audio = pf::AudioEngine::getInstance();
    out.key("audio").beginObject();
    out.key("music").value(audio.getMusicPath());
    out.key("playing").value(audio.isBackgroundMusicPlaying());
    out.key("paused").value(audio.isMusicPaused());
    out.key("volume").value(audio.getBackgroundMusicVolume());
    out.key("effectsVolume").value(audio.getEffectsVolume());
    out.key("effects").beginArray();
    for (const std::string& path : since.effects) out.value(path);
    out.endArray();
    out.endObject();

    // The key is written in either case, with null when no scene is running, so a reader can count
    // on finding it.
    out.key("tree");
    if (scene)
        dumpNode(out, *scene);
    else
        out.null();

    // The level's pause, and the first-play guidance: the run's switch, the player's setting, what it showed.
    out.key("play").beginObject();
    out.key("paused").value(pause_switch::isPaused());
    out.key("guidance").value(first_play::guidanceOn());
    out.key("hintsSetting").value(first_play::hintsSettingOn());
    out.key("shown").beginArray();
    for (const std::string& id : first_play::shown()) out.value(id);
    out.endArray();
    out.endObject();
    out.endObject();
    return out.str();
}

} // namespace host
