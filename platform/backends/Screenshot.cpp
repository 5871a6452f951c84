// Pictures of a frame drawn through SDL's software renderer, saved with SDL_image's PNG writer.
#include "backends/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "io/WritablePath.h"

namespace pf {

std::unique_ptr<Screenshot> Screenshot::create(int width, int height, std::string& error) {
    auto renderer = SdlRenderer::createForPicture(width, height, error);
    if (!renderer) return nullptr;
    return std::unique_ptr<Screenshot>(new Screenshot(std::move(renderer)));
}

void Screenshot::render(std::initializer_list<const DrawList*> lists) {
    renderer_->beginFrame();
    for (const DrawList* list : lists)
        if (list) renderer_->drawCommands(*list);
    renderer_->present();
}

bool Screenshot::savePng(const std::string& path, std::string& error) const {
    if (path.empty()) {
        error = "cannot write a picture without a file name";
        return false;
    }
    if (!checkWritablePath(path, error)) return false;
    // The window shows an opaque picture; the blender's rounding leaves alpha a little under 255 in
    // places, so the file keeps the colours only.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(renderer_->getPicture(), SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(opaque, path.c_str()) == 0;
    SDL_FreeSurface(opaque);
    if (!saved) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

Color4B Screenshot::pixel(int x, int y) const {
    SDL_Surface* picture = renderer_->getPicture();
    if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(picture->pixels) + size_t(y) * size_t(picture->pitch);
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B out;
    SDL_GetRGBA(value, picture->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

int Screenshot::width() const { return renderer_->getPicture()->w; }
int Screenshot::height() const { return renderer_->getPicture()->h; }

} // namespace pf
