// Pictures of a frame drawn through SDL's software renderer, encoded by SDL_image's PNG writer.
#include "backends/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pf {

// Draws frames into a surface in memory and reads them back as PNG bytes or single pixels. All the
// readers look at the renderer's one surface, so they show the latest render. The PNG passes
// through a small SDL stream that appends to the caller's string, so no file is written.
std::unique_ptr<Screenshot> Screenshot::create(int width, int height, std::string& error) {
    auto renderer = SdlRenderer::createForPicture(width, height, error);
    if (!renderer) return nullptr;
    return std::unique_ptr<Screenshot>(new Screenshot(std::move(renderer)));
}

// The frame is cleared once, before the first list, so later lists cover earlier ones; null lists
// are skipped. Presenting also makes SDL carry out its batched drawing, so the surface is complete
// for reading.
void Screenshot::render(std::initializer_list<const DrawList*> lists) {
    renderer_->beginFrame();
    for (const DrawList* list : lists)
        if (list) renderer_->drawCommands(*list);
    renderer_->present();
}

namespace {
// An SDL stream that appends whatever is written to it to a string.
SDL_RWops* appendingTo(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const Sint64 end = Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // Writes only append, so the position is always the end; a zero offset from there merely
        // reports it, and real moves fail.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : SDL_SetError("cannot seek");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not bytes.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}
} // namespace

bool Screenshot::encodePng(std::string& bytes, std::string& error) const {
    bytes.clear();
    // The window shows an opaque picture; the blender's rounding leaves alpha a little under 255 in
    // places, so the file keeps the colours only.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(renderer_->getPicture(), SDL_PIXELFORMAT_RGB24, 0);
    SDL_RWops* stream = opaque ? appendingTo(bytes) : nullptr;
    // The 1 makes SDL_image close the stream, which frees it through the close callback above.
    const bool encoded = stream && IMG_SavePNG_RW(opaque, stream, 1) == 0;
    if (!encoded) error = std::string("cannot make the picture: ") + SDL_GetError();
    SDL_FreeSurface(opaque);
    return encoded;
}

Color4B Screenshot::pixel(int x, int y) const {
    SDL_Surface* picture = renderer_->getPicture();
    if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width times four, so the row is found in
    // bytes before indexing whole 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(picture->pixels) + size_t(y) * size_t(picture->pitch);
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B out;
    SDL_GetRGBA(value, picture->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

int Screenshot::width() const { return renderer_->getPicture()->w; }
int Screenshot::height() const { return renderer_->getPicture()->h; }

} // namespace pf
