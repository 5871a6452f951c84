// The options pages: the veil and panel over the scene, the page tabs, the close button, one page at a time.
#include "common/OptionsPage.h"

#include "scene/Label.h"
#include "scene/Sprite.h"
#include "common/AssistPage.h"
#include "common/DumpHelpers.h"
#include "common/SceneSetup.h"
#include "common/Sounds.h"

namespace {
// Puts a modal panel over a scene and shows one page of content at a time. The list of kinds
// supplies the tabs when the panel is initialised, and choosing a tab swaps the content node for
// one made by that kind. A touch is tried on the close button, then on the tabs, and otherwise
// goes to the content. A static pointer remembers the panel showing, until that panel leaves the
// scene.
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float TAB_FONT = 22;
constexpr int OVER_EVERYTHING = 100;
const pf::Color4B TAB_TEXT{255, 255, 255, 255};
const pf::Color4B TAB_TEXT_UNCHOSEN{110, 60, 120, 255};

// A null or hidden node is never hit. The bounding box is in the parent's space, so `point` must
// be in that space too.
bool hit(const pf::Node* node, const pf::Vec2& point) {
    return node && node->isVisible() && node->getBoundingBox().containsPoint(point);
}
} // namespace

OptionsPage* OptionsPage::showing_ = nullptr;

std::vector<OptionsPage::Kind>& OptionsPage::allKinds() {
    static std::vector<Kind> pages = {
        {"Assist", &AssistPage::createContent},
    };
    return pages;
}

const std::vector<OptionsPage::Kind>& OptionsPage::kinds() { return allKinds(); }

void OptionsPage::addKind(const Kind& kind) {
    // Titles are compared as text, not by pointer, so equal titles from different places count as
    // the same page.
    for (const Kind& k : allKinds())
        if (std::string(k.title) == kind.title) return;
    allKinds().push_back(kind);
}

void OptionsPage::onExit() {
    // Only the panel still recorded clears the pointer, so an older panel that exits late doesn't
    // make a newer one forgotten.
    if (showing_ == this) showing_ = nullptr;
    pf::Layer::onExit();
}

OptionsPage* OptionsPage::showOver(pf::Node* scene) {
    OptionsPage* page = create();
    if (page) scene->addChild(page, OVER_EVERYTHING);
    showing_ = page;
    return page;
}

OptionsPage* OptionsPage::create() {
    auto* page = new OptionsPage();
    if (!page->init()) {
        // A failed panel was never autoreleased, so it is released here by hand.
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool OptionsPage::init() {
    if (!pf::Layer::init()) return false;
    auto* listener = pf::EventListenerTouchOneByOne::create();
    // Swallowing a claimed touch keeps it from the listeners below, and `onTouchBegan` claims
    // every touch.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](pf::Touch* t, pf::Event* e) { return onTouchBegan(t, e); };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    shade = pf::Sprite::create("setting btns/page/shade.png");
    shade->setPosition(PANEL_X, PANEL_Y);
    addChild(shade);
    panel = pf::Sprite::create("setting btns/page/panel.png");
    panel->setPosition(PANEL_X, PANEL_Y);
    addChild(panel);
    for (size_t i = 0; i < kinds().size(); ++i) {
        pf::Sprite* tab = pf::Sprite::create("setting btns/page/tab.png");
        // Tabs stand 180 points apart from 190, so the second is at x = 370.
        tab->setPosition(FIRST_TAB_X + TAB_STEP * float(i), TAB_Y);
        addChild(tab, 1);
        if (pf::Label* title = pf::Label::createWithTTF(kinds()[i].title, FONT, TAB_FONT)) {
            title->setName("title");
            title->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2 + 2);
            tab->addChild(title);
        }
        tabs.push_back(tab);
    }
    closeBtn = pf::Sprite::create("setting btns/page/close.png");
    closeBtn->setPosition(CLOSE_X, CLOSE_Y);
    addChild(closeBtn, 1);
    // This comes after the tabs are made, because it sets their pictures and text colours.
    choosePage(0);
    return true;
}

void OptionsPage::choosePage(size_t index) {
    // An index past the last page changes nothing.
    if (index >= kinds().size()) return;
    chosen_ = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool chosen = i == index;
        tabs[i]->setTexture(chosen ? "setting btns/page/tab-chosen.png" : "setting btns/page/tab.png");
        if (auto* title = static_cast<pf::Label*>(tabs[i]->getChildByName("title")))
            title->setTextColor(chosen ? TAB_TEXT : TAB_TEXT_UNCHOSEN);
    }
    // The old content leaves before its pointer is overwritten; otherwise it would stay in the
    // panel under the new page.
    if (content_) content_->removeFromParent();
    content_ = kinds()[index].make();
    if (content_) addChild(content_, 1);
}

void OptionsPage::close() {
    playClick();
    // The hook is moved to a local because removing the panel may destroy it along with its
    // fields. Clearing the field also means the hook can't run a second time.
    std::function<void()> hook = std::move(closed_);
    closed_ = nullptr;
    removeFromParent();
    if (hook) hook();
}

bool OptionsPage::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 point = touch->getLocation();
    if (hit(closeBtn, point)) {
        close();
        // Returns at once, since the panel may no longer exist after `close`.
        return true;
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (hit(tabs[i], point)) {
            // A tap on the chosen tab is taken but neither clicks nor rebuilds its content.
            if (i != chosen_) {
                playClick();
                choosePage(i);
            }
            return true;
        }
    }
    if (content_) content_->tapped(point);
    return true; // nothing under the panel answers while it shows
}

void OptionsPage::listControls(std::vector<pf::Rect>& out) const {
    touch_targets::addControl(out, closeBtn);
    for (const pf::Sprite* tab : tabs) touch_targets::addControl(out, tab);
    if (content_) content_->listControls(out);
}

void OptionsPage::dumpFields(pf::DumpFields& fields) const {
    fields.set("page", kinds()[chosen_].title);
    dumpNode(fields, "closeBtn", closeBtn);
}
