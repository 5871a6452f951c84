// Image menus: items with normal and selected pictures, activated when the finger lifts on the same item.
#include "scene/Menu.h"

#include "scene/EventListener.h"
#include "scene/NodeRuntime.h"

namespace pf {

// --- MenuItemImage -------------------------------------------------------------------------

MenuItemImage::MenuItemImage() {
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    // The two pictures are child sprites, so the item's own opacity and tint show only by
    // cascading to them.
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normal, selected, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected,
                                   const MenuCallback& callback) {
    Sprite* normalSprite = Sprite::create(normal);
    if (!normalSprite) return false;
    Sprite* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    // A second sprite is made even for the same picture: a node has only one parent, and the two
    // are shown and hidden separately.
    if (!selectedSprite) selectedSprite = Sprite::create(normal);
    if (!selectedSprite) return false;

    // The normal picture alone sets the touch area. With a 100x40 normal and a 110x44 selected
    // picture, the item stays 100x40 and the selected one sticks out 10 to the right and 4
    // upwards.
    setContentSize(normalSprite->getContentSize());
    for (Sprite* image : {normalSprite, selectedSprite}) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    selectedSprite->setVisible(false);
    normal_ = normalSprite;
    selectedImage_ = selectedSprite;
    callback_ = callback;
    return true;
}

void MenuItemImage::selected() {
    selected_ = true;
    normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItemImage::unselected() {
    selected_ = false;
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item; keep it alive until the call returns.
    retain();
    // Called through a copy, since the callback may call setCallback and replace the function that
    // is still running.
    MenuCallback callback = callback_;
    callback(this);
    release();
}

std::string MenuItemImage::getDumpPicture() const {
    return selected_ ? selectedImage_->getDumpPicture() : normal_->getDumpPicture();
}

// --- Menu --------------------------------------------------------------------------------------

Menu::Menu() {
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItemImage*>& items) {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(nodeRuntime().getVisibleSize());
    for (MenuItemImage* item : items)
        if (item) addChild(item);
    return true;
}

// Item rectangles are in the menu's space, so the point is converted once and compared with each.
// Hidden and disabled items are passed over, letting one beneath them take the touch.
MenuItemImage* Menu::itemForTouch(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The item drawn last (on top) wins.
    const NodeChildren& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    // Entering again without an exit keeps the listener already registered.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A held item means a touch is in progress, so another began is refused until that one
        // ends or is cancelled.
        if (!enabled_ || !isVisible() || selectedItem_) return false;
        MenuItemImage* item = itemForTouch(touch->getLocation());
        if (!item) return false;
        selectedItem_ = item;
        item->retain(); // held until the touch ends, even if the item is removed meanwhile
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (!selectedItem_) return;
        // The pressed item looks selected only while the finger is on it.
        const bool over = itemForTouch(touch->getLocation()) == selectedItem_;
        // The state is compared first so that selected() and unselected() run only when the finger
        // crosses the item's edge, not on every move.
        if (over && !selectedItem_->isSelected())
            selectedItem_->selected();
        else if (!over && selectedItem_->isSelected())
            selectedItem_->unselected();
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        MenuItemImage* item = selectedItem_;
        // Cleared before the callback can run: if it removes the menu, onExit calls
        // releaseSelection, which would otherwise release the item a second time.
        selectedItem_ = nullptr;
        if (!item) return;
        item->unselected();
        // An item removed, hidden or disabled during the touch is not activated. After activate()
        // only the local pointer is used, as the callback may have removed the menu.
        if (enabled_ && item->getParent() == this && itemForTouch(touch->getLocation()) == item) item->activate();
        item->release();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) { releaseSelection(); };
    nodeRuntime().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    // Node::onExit removes this node's listeners.
    listener_ = nullptr;
    // Leaving the scene in mid-touch gives back the reference taken in onTouchBegan and restores
    // the normal picture.
    releaseSelection();
    Node::onExit();
}

// Ends a touch without activating the item. A repeated call finds null and does nothing, so each
// retain is matched by one release.
void Menu::releaseSelection() {
    MenuItemImage* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->release();
}

} // namespace pf
