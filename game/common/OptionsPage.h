// The options pages over a menu-like scene: a panel with one tab per page, opened by the overlay's options button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "scene/Scene.h"
#include "common/TouchTargets.h"

namespace pf {
class Event;
class Label;
class Sprite;
class Touch;
}

// What one page puts inside the panel: its tab's title, its nodes, its taps and its controls.
class OptionsPageContent : public pf::Node {
public:
    // A tap at `point` (design points, the screen's space) inside the panel.
    virtual void tapped(const pf::Vec2& point) = 0;
    virtual void listControls(std::vector<pf::Rect>& out) const = 0;
};

// The panel over the whole scene: it takes every touch while it shows and closes with its close button.
class OptionsPage : public pf::Layer, public TouchControls {
public:
    // The pages, in the order of their tabs: the Assist page, then those a higher folder adds at
    // launch (the progress page, from game/levels, added by the shell); a title is added once.
    struct Kind {
        const char* title = nullptr;
        OptionsPageContent* (*make)();
    };
    static const std::vector<Kind>& kinds();
    static void addKind(const Kind& kind);

    // Shows the panel over `scene` (above everything in it) at the first page.
    static OptionsPage* showOver(pf::Node* scene);
    static OptionsPage* create();
    bool init() override;

    // The panel showing in the running scene, or null.
    static OptionsPage* showing() { return showing_; }
    void onExit() override;

    // Shows the page of tab `index` (0 the first).
    void choosePage(size_t index);
    size_t chosenPage() const { return chosen_; }
    OptionsPageContent* content() const { return content_; }
    void close();
    // Runs `hook` once when the panel closes (a page whose change the scene under it must show).
    void onClose(std::function<void()> hook) { closed_ = std::move(hook); }

    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch*, pf::Event*) {}
    void onTouchEnded(pf::Touch*, pf::Event*) {}
    void onTouchCancelled(pf::Touch*, pf::Event*) {}

    void listControls(std::vector<pf::Rect>& out) const override;
    bool coversScene() const override { return true; }

    const char* getDumpClassName() const override { return "OptionsPage"; }
    void dumpFields(pf::DumpFields& fields) const override;

    // Where the panel stands and the row of tabs and the close button, in design points.
    static constexpr float PANEL_X = 480, PANEL_Y = 320;
    static constexpr float TAB_Y = 566, FIRST_TAB_X = 190, TAB_STEP = 180;
    static constexpr float CLOSE_X = 846, CLOSE_Y = 574;

    pf::Sprite* shade = nullptr;
    pf::Sprite* panel = nullptr;
    pf::Sprite* closeBtn = nullptr;
    std::vector<pf::Sprite*> tabs;

private:
    static std::vector<Kind>& allKinds();
    static OptionsPage* showing_;
    std::function<void()> closed_;
    size_t chosen_ = 0;
    OptionsPageContent* content_ = nullptr;
};
