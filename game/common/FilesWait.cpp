// Waiting for a scene's files: the stand-in layer looks once a frame and makes the scene's own layer.
#include "common/FilesWait.h"

#include "base/RefPtr.h"
#include "io/ArrivingFiles.h"

namespace {
int waitingNow = 0;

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
    wait->schedule([wait](float) { wait->check(); }, 0, "files");
    return wait;
}

bool FilesWait::anyWaiting() { return waitingNow > 0; }

void FilesWait::onEnter() {
    pf::Layer::onEnter();
    if (!counted_) {
        counted_ = true;
        ++waitingNow;
    }
}

void FilesWait::onExit() {
    if (counted_) {
        counted_ = false;
        --waitingNow;
    }
    pf::Layer::onExit();
}

void FilesWait::check() {
    if (!allHere(folders_)) return;
    pf::RefPtr<FilesWait> keep(this);
    unschedule("files");
    pf::Node* scene = getParent();
    removeFromParent();
    if (scene) scene->addChild(make_());
}
