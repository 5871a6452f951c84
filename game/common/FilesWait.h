// A scene's layer that reads files still on their way (the page streams its pack in while the player
// reads and taps): an empty layer stands in its place until they are here, then makes it. The page
// shows its own loading bar over the game while one waits.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "scene/Scene.h"

class FilesWait : public pf::Layer {
public:
    using Maker = std::function<pf::Node*()>;

    // The layer `make` makes at once when no file under `folders` is on its way; otherwise a FilesWait
    // that makes it in its own place once they are all here. `folders` outlives the wait.
    static pf::Node* layerWhenHere(std::span<const std::string_view> folders, Maker make);
    // Whether a scene waits for files now.
    static bool anyWaiting();
    // The folders the scenes waiting now wait for, one a line ("" for the whole pack); empty when none
    // waits.
    static std::string waitedFor();

    const char* getDumpClassName() const override { return "FilesWait"; }
    void onEnter() override;
    void onExit() override;

private:
    void check();

    std::span<const std::string_view> folders_;
    Maker make_;
};
