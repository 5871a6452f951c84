// Pictures of a frame drawn through SDL's software renderer (no display needed), encoded as PNG.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "base/Color.h"
#include "backends/SdlRenderer.h"

namespace pf {

class Screenshot {
public:
    // A width x height picture; null, with `error` filled in, when SDL cannot make one.
    static std::unique_ptr<Screenshot> create(int width, int height, std::string& error);

    // Draws the lists one over the other (the game's frame, then the host's own layers).
    void render(std::initializer_list<const DrawList*> lists);
    // The picture as the bytes of an opaque PNG file (colours only, as a window shows it); false,
    // with `error`, when it cannot be encoded.
    bool encodePng(std::string& bytes, std::string& error) const;
    // The colour of one pixel (origin top left), opaque unless something transparent was drawn last.
    Color4B pixel(int x, int y) const;
    int width() const;
    int height() const;
    SdlRenderer& renderer() { return *renderer_; }

private:
    explicit Screenshot(std::unique_ptr<SdlRenderer> renderer) : renderer_(std::move(renderer)) {}
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace pf
