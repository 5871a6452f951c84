// The last presented picture's commands, compared field by field with the next frame's.
#include "PresentedFrame.h"

#include "backends/SdlRenderer.h"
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

// The same but, perhaps, for where it lies.
bool samePicture(const pf::DrawCommand& x, uint64_t xTexture, const pf::DrawCommand& y) {
    return x.kind == y.kind && x.blend == y.blend && x.flipX == y.flipX && x.flipY == y.flipY &&
           x.rotatedInAtlas == y.rotatedInAtlas && x.clips == y.clips && x.texture == y.texture &&
           xTexture == serialOf(y.texture) && x.source == y.source && x.size == y.size && x.color == y.color;
}

// Boxes this close are drawn as one: fewer passes over the list for a little more area.
constexpr int JOIN_DISTANCE = 16;

bool close(const pf::PixelBox& a, const pf::PixelBox& b) {
    const pf::PixelBox grown{a.x - JOIN_DISTANCE, a.y - JOIN_DISTANCE, a.w + 2 * JOIN_DISTANCE,
                             a.h + 2 * JOIN_DISTANCE};
    return !grown.intersect(b).empty();
}
} // namespace

void Damage::add(const pf::PixelBox& box) {
    if (whole || box.empty()) return;
    pf::PixelBox joined = box;
    // Whatever is close to the new box joins it, until nothing is.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < count; ++i)
            if (close(areas[i], joined)) {
                joined = joined.unite(areas[i]);
                areas[i] = areas[--count];
                merged = true;
                break;
            }
    }
    if (count < MAX_AREAS) {
        areas[count++] = joined;
        return;
    }
    // Full: the pair (the new box among them) whose joining adds least area is joined.
    pf::PixelBox all[MAX_AREAS + 1];
    for (int i = 0; i < count; ++i) all[i] = areas[i];
    all[count] = joined;
    int bestI = 0, bestJ = 1;
    long bestGrowth = -1;
    for (int i = 0; i <= count; ++i)
        for (int j = i + 1; j <= count; ++j) {
            const long growth = all[i].unite(all[j]).area() - all[i].area() - all[j].area();
            if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
        }
    all[bestI] = all[bestI].unite(all[bestJ]);
    all[bestJ] = all[count];
    for (int i = 0; i < count; ++i) areas[i] = all[i];
}

bool PresentedFrame::sameList(const std::vector<Drawn>& drawn, const pf::DrawList& list) {
    pf::DrawOrder order = list.inDrawingOrder();
    if (order.size() != drawn.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (!sameCommand(drawn[i].command, drawn[i].texture, order[i])) return false;
    return true;
}

bool PresentedFrame::compare(const std::vector<Drawn>& drawn, const pf::DrawList& list, const pf::SdlRenderer& output,
                             Damage& damage) {
    pf::DrawOrder order = list.inDrawingOrder();
    if (order.size() != drawn.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const pf::DrawCommand& was = drawn[i].command;
        const pf::DrawCommand& now = order[i];
        if (sameCommand(was, drawn[i].texture, now)) continue;
        if (now.kind != pf::DrawCommand::Kind::Quad || was.kind != pf::DrawCommand::Kind::Quad) return false;
        if (samePicture(was, drawn[i].texture, now) && output.drawsAlike(was, now)) continue;
        damage.add(output.footprint(was));
        damage.add(output.footprint(now));
    }
    return true;
}

Damage PresentedFrame::damage(const pf::DrawList& game, const pf::DrawList& layers,
                              const pf::SdlRenderer& output) const {
    Damage damage;
    if (!known_ || !compare(game_, game, output, damage) || !compare(layers_, layers, output, damage)) {
        damage.whole = true;
        return damage;
    }
    // Most of the output changed: drawn whole, in one pass.
    long area = 0;
    for (int i = 0; i < damage.count; ++i) area += damage.areas[i].area();
    if (area * 2 > output.outputBox().area()) damage.whole = true;
    return damage;
}

bool PresentedFrame::present(const pf::DrawList& game, const pf::DrawList& layers, pf::SdlRenderer& output) {
    if (output.refreshOutputSize()) forget();
    const Damage changed = damage(game, layers, output);
    if (changed.none()) { // the output shows this picture already, to the pixel
        remember(game, layers);
        return false;
    }
    if (changed.whole || !output.keepsPicture()) {
        // A change in places, where the output kept nothing: drawn whole, and kept for the next.
        output.beginFrame(!changed.whole);
        output.drawCommands(game);
        output.drawCommands(layers);
        output.present();
    } else {
        // The output keeps its picture: only the places that changed are drawn and shown.
        for (int i = 0; i < changed.count; ++i) {
            output.beginFrame(changed.areas[i]);
            output.drawCommands(game);
            output.drawCommands(layers);
            output.finishFrame();
        }
        output.present(changed.areas, changed.count);
    }
    remember(game, layers);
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
