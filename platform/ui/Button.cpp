// Button: a widget that shows its normal, pressed or disabled picture and draws the one shown.
#include "ui/Button.h"

namespace pf::ui {

namespace {
// The normal picture is a placeholder when it cannot be had; a pressed or disabled one that cannot be
// had is left out, so the normal one shows instead.
Sprite* loadPicture(const std::string& path, Widget::TextureResType type, bool orPlaceholder = false) {
    if (path.empty()) return nullptr;
    const bool frame = type == Widget::TextureResType::PLIST;
    if (!orPlaceholder) {
        const bool available = frame ? SpriteFrameCache::getInstance().getSpriteFrameByName(path) != nullptr
                                     : TextureCache::getInstance().addImage(path) != nullptr;
        if (!available) return nullptr;
    }
    return frame ? Sprite::createWithSpriteFrameName(path) : Sprite::create(path);
}

// The pictures are not children: each is drawn centred on the button, in the button's own space.
void centre(Sprite* picture, const Size& buttonSize) {
    if (!picture) return;
    const Size& size = picture->getContentSize();
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition((buttonSize.width - size.width) / 2, (buttonSize.height - size.height) / 2);
}
} // namespace

Button::Button() = default;

Button* Button::create() {
    auto* button = new Button();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* button = new Button();
    if (!button->init(normal, pressed, disabled, type)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!Widget::init() || !loadTextureNormal(normal, type)) return false;
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
    return true;
}

bool Button::loadTextureNormal(const std::string& path, TextureResType type) {
    Sprite* picture = loadPicture(path, type, true);
    if (!picture) return false;
    normal_ = picture;
    normalPath_ = path;
    setContentSize(picture->getContentSize());
    centre(normal_, contentSize_);
    centre(pressed_, contentSize_);
    centre(disabled_, contentSize_);
    return true;
}

void Button::loadTexturePressed(const std::string& path, TextureResType type) {
    pressed_ = loadPicture(path, type); // none (or unloadable): the normal picture stands in
    pressedPath_ = pressed_ ? path : std::string();
    centre(pressed_, contentSize_);
}

void Button::loadTextureDisabled(const std::string& path, TextureResType type) {
    disabled_ = loadPicture(path, type);
    disabledPath_ = disabled_ ? path : std::string();
    centre(disabled_, contentSize_);
}

void Button::setEnabled(bool enabled) { Widget::setEnabled(enabled); }

// The picture shown is chosen from the state each time the button draws: nothing to swap here.
void Button::onPressStateChanged() {}

Sprite* Button::current() const {
    if (!enabled_ && disabled_) return disabled_;
    if (enabled_ && highlighted_ && pressed_) return pressed_;
    return normal_;
}

const char* Button::getShownState() const {
    Sprite* shown = current();
    if (shown && shown == disabled_.get()) return "disabled";
    if (shown && shown == pressed_.get()) return "pressed";
    return "normal";
}

std::string Button::getDumpPicture() const {
    Sprite* shown = current();
    if (!shown) return {};
    if (shown == disabled_.get()) return disabledPath_;
    if (shown == pressed_.get()) return pressedPath_;
    return normalPath_;
}

void Button::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    Sprite* shown = current();
    if (!shown) return;
    // The picture takes the button's tint, opacity and global z, as if it were the button itself.
    shown->setColor(getDisplayedColor());
    shown->setOpacity(getDisplayedOpacity());
    shown->setGlobalZOrder(globalZOrder_);
    shown->draw(list, shown->getNodeToParentTransform().then(nodeToWorld));
}

} // namespace pf::ui
