// The stand-ins drawn over the game: the slim banner strip, the interstitial card and the exit dialogue.
#pragma once
#include "base/RefPtr.h"
#include "render/DrawList.h"

namespace pf {
class Label;
class Node;
}

namespace host {

class StandIns;

class HostLayers {
public:
    HostLayers();
    ~HostLayers();
    // This frame's host pictures, in design points, drawn after the game's.
    void build(const StandIns& standIns, pf::DrawList& out);

private:
    void make();
    bool made_ = false;
    pf::RefPtr<pf::Node> banner_, card_, dialogue_;
    pf::Label* tip_ = nullptr;       // owned by card_
    pf::Label* countdown_ = nullptr; // owned by card_
    const char* shownTip_ = nullptr;
    int shownSeconds_ = -1;
};

} // namespace host
