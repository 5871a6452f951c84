// The progress page of the options panel: what is saved, a copy saved or loaded as a file or a
// transfer code, a load that says what it holds and asks first, and the last load undone.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/OptionsPage.h"

namespace pf {
class Label;
class Sprite;
}
struct ProgressCopy;

class ProgressPage : public OptionsPageContent {
public:
    static constexpr const char* TITLE = "Progress";
    // The file name a saved copy is offered under.
    static constexpr const char* COPY_NAME = "Scoopalo progress.scoopalo";

    static ProgressPage* create();
    static OptionsPageContent* createContent() { return create(); }
    bool init() override;
    // The progress page shown in the running scene, or null.
    static ProgressPage* showing() { return showing_; }

    void tapped(const pf::Vec2& point) override;
    void listControls(std::vector<pf::Rect>& out) const override;
    // Typed keys while a code is being entered: letters, digits, Backspace, Return.
    void keyReleased(int keyCode);

    // The one line at the page's foot: what just happened, for the player.
    const std::string& said() const;
    const char* getDumpClassName() const override { return "ProgressPage"; }
    void dumpFields(pf::DumpFields& fields) const override;
    void onEnter() override;
    void onExit() override;

private:
    struct Button {
        pf::Sprite* sprite;
        std::function<void()> onTap;
    };
    // The page's main view: the stored progress and its buttons.
    void showMain();
    void clear();
    pf::Label* addText(const std::string& text, float y, float size);
    void addButton(const std::string& name, const std::string& text, pf::Vec2 at, std::function<void()> onTap);
    void say(const std::string& line);

    void saveCopy();
    void loadCopy();
    void enterCode();
    void offerCopy(const std::string& text, const std::string& from);
    void askBeforeLoading(const ProgressCopy& copy, const std::string& from);
    void loaded(bool ok, const std::string& message);

    static ProgressPage* showing_;
    pf::Node* view_ = nullptr; // what the page shows now, replaced whole
    pf::Label* notice_ = nullptr;
    std::vector<Button> buttons_;
    std::string typed_;
    std::function<void(const std::string&, bool)> reading_;
};
