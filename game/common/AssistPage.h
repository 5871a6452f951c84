// The Assist page: one line per assist option, each with its switch or its choice of game speeds.
#pragma once
#include <array>
#include <vector>

#include "common/AssistOptions.h"
#include "common/OptionsPage.h"

namespace pf {
class Sprite;
}

class AssistPage : public OptionsPageContent {
public:
    static AssistPage* create();
    static OptionsPageContent* createContent() { return create(); }
    bool init() override;

    // A tap on a switch flips its option; a tap on a speed chooses it. Either is stored at once.
    void tapped(const pf::Vec2& point) override;
    void listControls(std::vector<pf::Rect>& out) const override;

    const char* getDumpClassName() const override { return "AssistPage"; }
    void dumpFields(pf::DumpFields& fields) const override;

    // The first line's height and the step down to the next, the labels' left edge and the controls' x.
    static constexpr float FIRST_ROW_Y = 496, ROW_STEP = 66, TEXT_X = 112, SWITCH_X = 808;
    static constexpr float FIRST_SPEED_X = 560, SPEED_STEP = 83;

    // Each option's switch (null for the game speed), and the four speeds' buttons.
    std::array<pf::Sprite*, assist::OPTION_COUNT> switches{};
    std::array<pf::Sprite*, 4> speeds{};

private:
    // The pictures show the options as this run plays them.
    void showValues();
};
