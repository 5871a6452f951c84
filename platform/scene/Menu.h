// Image menus: items with normal and selected pictures, activated on release over the same item.
#pragma once
#include <functional>
#include <vector>

#include "scene/Node.h"
#include "scene/Sprite.h"

namespace pf {

class EventListenerTouchOneByOne;
class MenuItemImage;
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItemImage : public Node {
public:
    // Null when the normal picture cannot be loaded; a missing selected picture means the normal one.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback = nullptr);
    bool initWithImages(const std::string& normal, const std::string& selected, const MenuCallback& callback);
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void selected();
    virtual void unselected();
    virtual void activate();
    bool isSelected() const { return selected_; }
    // The item's rectangle in its parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

    const char* getDumpClassName() const override { return "MenuItemImage"; }
    std::string getDumpPicture() const override;

protected:
    MenuItemImage();
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true, selected_ = false;
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    template<class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItemImage*>{items...});
    }
    bool initWithArray(const std::vector<MenuItemImage*>& items);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;
    void onExit() override;
    const char* getDumpClassName() const override { return "Menu"; }

protected:
    Menu();
    MenuItemImage* itemForTouch(const Vec2& worldPoint) const;
    void releaseSelection(); // drops the item held by the current touch
    bool enabled_ = true;
    MenuItemImage* selectedItem_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

} // namespace pf
