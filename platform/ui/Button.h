// A button with normal, pressed and disabled pictures (a missing one means the normal one).
#pragma once
#include <string>

#include "scene/Sprite.h"
#include "ui/Widget.h"

namespace pf::ui {

class Button : public Widget {
public:
    static Button* create();
    // Null when the normal picture cannot be loaded.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type);
    bool init() override { return Widget::init(); }
    bool loadTextureNormal(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void setEnabled(bool enabled) override;
    // Which picture shows now: "normal", "pressed" or "disabled".
    const char* getShownState() const;
    const std::string& getNormalPicture() const { return normalPath_; }
    const std::string& getPressedPicture() const { return pressedPath_; }
    const std::string& getDisabledPicture() const { return disabledPath_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    const char* getDumpClassName() const override { return "Button"; }
    std::string getDumpPicture() const override;

protected:
    Button();
    void onPressStateChanged() override;
    Sprite* current() const;
    RefPtr<Sprite> normal_, pressed_, disabled_;
    std::string normalPath_, pressedPath_, disabledPath_;
};

} // namespace pf::ui
