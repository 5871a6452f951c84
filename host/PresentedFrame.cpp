// The last presented picture's commands, compared field by field with the next frame's.
#include "PresentedFrame.h"

#include "render/Texture.h"

namespace host {

namespace {
uint64_t serialOf(const pf::Texture2D* texture) { return texture ? texture->getSerial() : 0; }

bool sameTransform(const pf::AffineTransform& x, const pf::AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Everything that decides the pixels; global z and tree order only decide the order, which the
// drawing order already is.
bool sameCommand(const pf::DrawCommand& x, uint64_t xTexture, const pf::DrawCommand& y) {
    return x.kind == y.kind && x.blend == y.blend && x.flipX == y.flipX && x.flipY == y.flipY &&
           x.rotatedInAtlas == y.rotatedInAtlas && x.clips == y.clips && x.texture == y.texture &&
           xTexture == serialOf(y.texture) && x.source == y.source && x.size == y.size &&
           sameTransform(x.toWorld, y.toWorld) && x.color == y.color;
}
} // namespace

bool PresentedFrame::sameList(const std::vector<Drawn>& drawn, const pf::DrawList& list) {
    pf::DrawOrder order = list.inDrawingOrder();
    if (order.size() != drawn.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (!sameCommand(drawn[i].command, drawn[i].texture, order[i])) return false;
    return true;
}

void PresentedFrame::copy(std::vector<Drawn>& drawn, const pf::DrawList& list) {
    drawn.clear();
    for (const pf::DrawCommand& command : list.inDrawingOrder()) drawn.push_back({command, serialOf(command.texture)});
}

bool PresentedFrame::same(const pf::DrawList& game, const pf::DrawList& layers) const {
    return known_ && sameList(game_, game) && sameList(layers_, layers);
}

void PresentedFrame::remember(const pf::DrawList& game, const pf::DrawList& layers) {
    copy(game_, game);
    copy(layers_, layers);
    known_ = true;
}

} // namespace host
