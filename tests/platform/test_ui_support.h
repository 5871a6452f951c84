// A headless stage for the widget tests: a harness on a folder of generated pictures, and event recorders.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "core/Harness.h"
#include "render/DrawList.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace uitest {

using Type = pf::ui::Widget::TouchEventType;
// Short names keep expected event lists readable, as in {B, M, E}. Constants at namespace scope
// are local to each source file, so including this header in several suites does not clash.
constexpr Type B = Type::BEGAN, M = Type::MOVED, E = Type::ENDED, C = Type::CANCELED;

// Writes a plain RGBA picture of the given size.
inline void writePicture(const std::string& path, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Fatal assertions return from the function without a value, so this helper has to return
    // void.
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 60, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Gives each test its own temporary folder of pictures and a running scene. The pictures are
// written before the harness is made on that folder, and one frame has run before the test body
// starts.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scoopalo-ui-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `dir_` is taken
        // from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        writePicture(dir_ + "/btn.png", 100, 40);
        writePicture(dir_ + "/btn pressed.png", 100, 40);
        writePicture(dir_ + "/btn off.png", 90, 30);
        writePicture(dir_ + "/item.png", 200, 60);
        harness_ = std::make_unique<pf::Harness>(dir_);
        scene_ = pf::Scene::create();
        harness_->runWithScene(scene_);
        harness_->frames(1);
    }
    void TearDown() override {
        // The harness goes before the folder it was given.
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Every event a widget reports, in order.
    static void record(pf::ui::Widget* widget, std::vector<Type>& events) {
        // Holds `events` by reference: the vector must outlive any touch the widget can still
        // report.
        widget->addTouchEventListener([&events](pf::Ref*, Type type) { events.push_back(type); });
    }
    // A listener on the scene itself (drawn first, so tried last) that counts the touches reaching it.
    void listenBehind(int& began) {
        auto* listener = pf::EventListenerTouchOneByOne::create();
        // Counts touches as they begin, so a whole drag adds one, like a tap.
        listener->onTouchBegan = [&began](pf::Touch*, pf::Event*) {
            ++began;
            return true;
        };
        pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    }
    pf::ui::Button* makeButton(float x, float y, pf::Node* parent = nullptr) {
        auto* button = pf::ui::Button::create("btn.png", "btn pressed.png", "btn off.png");
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_NE(button, nullptr);
        button->setPosition(x, y);
        (parent ? parent : scene_)->addChild(button);
        return button;
    }

    std::string dir_;
    std::unique_ptr<pf::Harness> harness_;
    pf::Scene* scene_ = nullptr;
};

} // namespace uitest
