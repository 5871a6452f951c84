// The stand-ins drawn over the game: the slim banner strip, the interstitial card and the exit dialogue.
#pragma once
#include "base/RefPtr.h"
#include "render/DrawList.h"

namespace pf {
class Label;
class Sprite;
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
    void makeLesson();
    pf::RefPtr<pf::Node> banner_, card_, dialogue_, lesson_;
    pf::Node* lessonSteps_[4] = {nullptr, nullptr, nullptr, nullptr}; // owned by lesson_
    pf::Label* lessonCountdown_ = nullptr;                            // owned by lesson_
    int shownLessonSeconds_ = -1;
    bool shownTouchScreen_ = false;
    pf::Label* tip_ = nullptr;       // owned by card_
    pf::Label* countdown_ = nullptr; // owned by card_
    const char* shownTip_ = nullptr;
    int shownSeconds_ = -1;
    bool shownTouch_ = false;
};

} // namespace host
