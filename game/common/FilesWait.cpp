// Waiting for a scene's files: the stand-in layer looks once a frame and makes the scene's own layer.
#include "common/FilesWait.h"

#include "base/RefPtr.h"
#include "io/ArrivingFiles.h"

#include <algorithm>
#include <vector>

namespace {
// The waits in a running scene.
std::vector<const FilesWait*>& waitingNow() {
    // The vector is allocated once and never deleted, so a layer that exits while the program
    // shuts down still finds it valid.
    static std::vector<const FilesWait*>* waits = new std::vector<const FilesWait*>();
    return *waits;
}

bool allHere(std::span<const std::string_view> folders) {
    for (std::string_view folder : folders)
        if (pf::arriving::anyUnder(folder)) return false;
    return true;
}
} // namespace

pf::Node* FilesWait::layerWhenHere(std::span<const std::string_view> folders, Maker make) {
    if (allHere(folders)) return make();
    FilesWait* wait = pf::createAutoreleased<FilesWait>();
    wait->folders_ = folders;
    wait->make_ = std::move(make);
    // Interval 0 runs the check every frame; the key "files" is the one `check` later uses to stop
    // it.
    wait->schedule([wait](float) { wait->check(); }, 0, "files");
    return wait;
}

bool FilesWait::anyWaiting() { return !waitingNow().empty(); }

std::string FilesWait::waitedFor() {
    std::string lines;
    for (const FilesWait* wait : waitingNow())
        for (std::string_view folder : wait->folders_) lines.append(folder).append("\n");
    return lines;
}

void FilesWait::onEnter() {
    pf::Layer::onEnter();
    auto& waits = waitingNow();
    // The search keeps a layer from being listed twice, so its folders appear once in `waitedFor`.
    if (std::find(waits.begin(), waits.end(), this) == waits.end()) waits.push_back(this);
}

void FilesWait::onExit() {
    auto& waits = waitingNow();
    waits.erase(std::remove(waits.begin(), waits.end(), this), waits.end());
    pf::Layer::onExit();
}

void FilesWait::check() {
    if (!allHere(folders_)) return;
    // Removal from the parent may drop the last reference, yet `make_` is still called after it;
    // this reference keeps the layer alive until the end.
    pf::RefPtr<FilesWait> keep(this);
    unschedule("files");
    // The parent is read before the removal, which clears it.
    pf::Node* scene = getParent();
    removeFromParent();
    if (scene) scene->addChild(make_());
}
