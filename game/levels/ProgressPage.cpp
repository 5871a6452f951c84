// The progress page: buttons that hand a copy to the host or take one from it, a load that first
// says what the copy holds and asks, and the notice of what happened.
#include "levels/ProgressPage.h"

#include <memory>

#include "base/DumpFields.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/CarriedFiles.h"
#include "common/DumpHelpers.h"
#include "common/Routes.h"
#include "common/Sounds.h"
#include "common/TouchTargets.h"
#include "levels/ProgressTransfer.h"

namespace {
constexpr const char* FONT = "fonts/arial.ttf";
constexpr const char* BUTTON = "setting btns/page/button.png";
constexpr float MIDDLE_X = 480, LEFT_X = 340, RIGHT_X = 620, WRAP_WIDTH = 700;
constexpr float SUMMARY_Y = 490, ROW1_Y = 410, ROW2_Y = 335, ROW3_Y = 260, CODE_Y = 190, NOTICE_Y = 90;
constexpr float TEXT_FONT = 24, SMALL_FONT = 20, BUTTON_FONT = 21, NOTICE_FONT = 20;
const pf::Color4B TEXT{90, 51, 38, 255};
const pf::Color4B NOTICE_TEXT{30, 110, 104, 255};
constexpr int KEY_BACKSPACE = 8, KEY_RETURN = 13, KEY_KEYPAD_ENTER = 1073741912;
constexpr size_t LONGEST_TYPED = 40;

pf::Label* label(const std::string& words, float size, const pf::Color4B& colour) {
    pf::Label* made = pf::Label::createWithTTF(words, FONT, size, pf::Size(WRAP_WIDTH, 0), pf::TextHAlignment::CENTER);
    if (made) made->setTextColor(colour);
    return made;
}

bool hit(const pf::Node* node, const pf::Vec2& point) {
    return node && node->isVisible() &&
           node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(point));
}
} // namespace

ProgressPage* ProgressPage::showing_ = nullptr;

ProgressPage* ProgressPage::create() {
    auto* page = new ProgressPage();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool ProgressPage::init() {
    if (!pf::Node::init()) return false;
    notice_ = label("", NOTICE_FONT, NOTICE_TEXT);
    if (!notice_) return false;
    notice_->setPosition(MIDDLE_X, NOTICE_Y);
    addChild(notice_, 1);
    auto* keys = pf::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, pf::Event*) { keyReleased(code); };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    showMain();
    return true;
}

void ProgressPage::onEnter() {
    pf::Node::onEnter();
    showing_ = this;
}

void ProgressPage::onExit() {
    if (showing_ == this) showing_ = nullptr;
    pf::Node::onExit();
}

void ProgressPage::clear() {
    reading_ = nullptr;
    typed_.clear();
    buttons_.clear();
    if (view_) view_->removeFromParent();
    view_ = pf::Node::create();
    addChild(view_);
}

pf::Label* ProgressPage::addText(const std::string& text, float y, float size) {
    pf::Label* line = label(text, size, TEXT);
    if (!line) return nullptr;
    line->setPosition(MIDDLE_X, y);
    view_->addChild(line);
    return line;
}

void ProgressPage::addButton(const std::string& name, const std::string& text, pf::Vec2 at,
                             std::function<void()> onTap) {
    pf::Sprite* button = pf::Sprite::create(BUTTON);
    if (!button) return;
    button->setName(name);
    button->setPosition(at);
    if (pf::Label* words = pf::Label::createWithTTF(text, FONT, BUTTON_FONT)) {
        words->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 2);
        button->addChild(words);
    }
    view_->addChild(button);
    buttons_.push_back({button, std::move(onTap)});
}

void ProgressPage::say(const std::string& line) { notice_->setString(line); }

const std::string& ProgressPage::said() const { return notice_->getString(); }

void ProgressPage::showMain() {
    clear();
    say("");
    addText("Your progress: " + storedProgress().summary(), SUMMARY_Y, TEXT_FONT);
    addButton("saveCopy", "Save a copy", {LEFT_X, ROW1_Y}, [this] { saveCopy(); });
    addButton("loadCopy", "Load a copy", {RIGHT_X, ROW1_Y}, [this] { loadCopy(); });
    addButton("showCode", "Show code", {LEFT_X, ROW2_Y}, [this] {
        showMain();
        addText("Transfer code: " + storedProgressCode(), CODE_Y, TEXT_FONT + 2);
        say("Type it on the other device's progress page.");
    });
    addButton("enterCode", "Enter code", {RIGHT_X, ROW2_Y}, [this] {
        showMain();
        enterCode();
    });
    if (hasReplacedProgress())
        addButton("undoLoad", "Undo last load", {MIDDLE_X, ROW3_Y}, [this] {
            std::string message;
            const bool ok = undoLastLoad(message);
            loaded(ok, message);
        });
}

void ProgressPage::tapped(const pf::Vec2& point) {
    // What a tap runs may rebuild the buttons: it is taken out of the list first.
    std::function<void()> run;
    for (const Button& b : buttons_)
        if (hit(b.sprite, point)) run = b.onTap;
    if (!run) return;
    playClick();
    run();
}

void ProgressPage::listControls(std::vector<pf::Rect>& out) const {
    for (const Button& b : buttons_) touch_targets::addControl(out, b.sprite);
}

void ProgressPage::keyReleased(int keyCode) {
    if (!reading_) return;
    const auto reader = reading_;
    if (keyCode == KEY_RETURN || keyCode == KEY_KEYPAD_ENTER) {
        reading_ = nullptr;
        reader(typed_, true);
        return;
    }
    if (keyCode == KEY_BACKSPACE) {
        if (!typed_.empty()) typed_.pop_back();
    } else if ((keyCode >= 'a' && keyCode <= 'z') || (keyCode >= '0' && keyCode <= '9') || keyCode == '-') {
        if (typed_.size() < LONGEST_TYPED) typed_ += char(keyCode >= 'a' ? keyCode - 'a' + 'A' : keyCode);
    } else {
        return;
    }
    reader(typed_, false);
}

void ProgressPage::loaded(bool ok, const std::string& message) {
    // The scene under the panel shows the progress it was built with: the main menu shows the new one.
    if (ok)
        if (OptionsPage* panel = OptionsPage::showing()) panel->onClose([] { routes::show(Route::MainMenu, 0.5f); });
    showMain();
    say(ok ? "Loaded. Undo last load puts the progress before it back." : message);
}

void ProgressPage::offerCopy(const std::string& text, const std::string& from) {
    ProgressCopy copy;
    std::string error;
    if (!readProgressCopy(text, copy, error)) {
        say(error);
        return;
    }
    askBeforeLoading(copy, from);
}

void ProgressPage::askBeforeLoading(const ProgressCopy& copy, const std::string& from) {
    clear();
    say("");
    addText(from + " holds " + copy.summary() + ".", SUMMARY_Y, TEXT_FONT);
    addText("Replace your progress (" + storedProgress().summary() + ") with it?", SUMMARY_Y - 60, TEXT_FONT);
    if (!copy.leftOut.empty() || copy.newer)
        addText("It comes from a newer Scoopalo: what this one does not know is left out.", SUMMARY_Y - 115,
                SMALL_FONT);
    auto kept = std::make_shared<ProgressCopy>(copy);
    addButton("replaceProgress", "Replace", {LEFT_X, ROW3_Y}, [this, kept] {
        std::string message;
        const bool ok = loadProgress(*kept, message);
        loaded(ok, message);
    });
    addButton("keepProgress", "Keep mine", {RIGHT_X, ROW3_Y}, [this] {
        showMain();
        say("Nothing changed.");
    });
}

void ProgressPage::saveCopy() {
    const auto& save = pf::carried::handlers().saveFile;
    if (!save) {
        say("This version cannot save files; the transfer code carries your progress.");
        return;
    }
    save(COPY_NAME, storedProgressFile(), [](bool ok, const std::string& where) {
        if (ProgressPage* page = showing())
            page->say(ok ? "Saved a copy: " + where : where.empty() ? "Nothing saved." : where);
    });
}

void ProgressPage::loadCopy() {
    const auto& open = pf::carried::handlers().openFile;
    if (!open) {
        say("This version cannot open files; type a transfer code instead.");
        return;
    }
    // The host may answer later (a file chooser): the page that asked may be gone by then.
    open(PROGRESS_FILE_MAX_BYTES, [](bool ok, const std::string& bytes, const std::string& name) {
        ProgressPage* page = showing();
        if (!page) return;
        if (!ok)
            page->say(bytes.empty() ? "No copy loaded." : bytes);
        else
            page->offerCopy(bytes, "The copy " + name);
    });
}

void ProgressPage::enterCode() {
    const auto& ask = pf::carried::handlers().askLine;
    if (ask) {
        ask("Type the transfer code from your other device", [](bool ok, const std::string& typed) {
            if (ProgressPage* page = showing(); page && ok) page->offerCopy(typed, "The code");
        });
        return;
    }
    // The keys come to the page: the code shows as it is typed, Return reads it.
    pf::Label* line = addText("Type the code, then Return:", CODE_Y, TEXT_FONT);
    reading_ = [this, line](const std::string& typed, bool done) {
        if (done)
            offerCopy(typed, "The code");
        else if (line)
            line->setString("Code: " + typed);
    };
}

void ProgressPage::dumpFields(pf::DumpFields& fields) const { fields.set("notice", said()); }
