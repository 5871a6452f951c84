// Textures known by path and pixel size (read from a whole PNG file), and the one-per-path cache.
#include "render/Texture.h"

#include <array>
#include <cstring>
#include <fstream>

#include "base/Log.h"

namespace pf {
namespace {

uint32_t readBigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The picture size from a PNG's header, once its chunks have been followed to the end: a file cut
// short cannot be decoded and is refused here, not at its first draw. Only the chunk headers are read.
bool readPngSize(const std::string& fullPath, int& width, int& height, std::string& why) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() < std::streamsize(head.size()) || std::memcmp(head.data(), signature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        why = "is not a PNG picture";
        return false;
    }
    const uint32_t w = readBigEndian32(head.data() + 16), h = readBigEndian32(head.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        why = "has an invalid picture size";
        return false;
    }
    bool pixels = false, ended = false;
    for (uint64_t at = 8; !ended;) {
        unsigned char chunk[8];
        in.seekg(std::streamoff(at));
        in.read(reinterpret_cast<char*>(chunk), sizeof chunk);
        const uint64_t next = at + 12 + readBigEndian32(chunk);
        if (in.gcount() < std::streamsize(sizeof chunk) || next > fileSize) {
            why = "is cut short";
            return false;
        }
        pixels = pixels || std::memcmp(chunk + 4, "IDAT", 4) == 0;
        ended = std::memcmp(chunk + 4, "IEND", 4) == 0;
        at = next;
    }
    if (!pixels) {
        why = "holds no picture data";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

} // namespace

Texture2D* Texture2D::createFromFile(const std::string& fullPath, const std::string& key) {
    int width = 0, height = 0;
    std::string why;
    if (!readPngSize(fullPath, width, height, why)) {
        logError("Texture", "\"" + key + "\" (" + fullPath + ") " + why);
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->key_ = key;
    texture->fullPath_ = fullPath;
    texture->width_ = width;
    texture->height_ = height;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFromPixels(const std::string& key, int width, int height, std::vector<unsigned char> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logError("Texture", "\"" + key + "\": pixel data does not match its size");
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->key_ = key;
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (rendererFree && rendererHandle) rendererFree(rendererHandle);
}

TextureCache& TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return *instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        const bool relative = !path.empty() && path.front() != '/';
        logError("Texture", "\"" + path + "\" not found" +
                                (relative ? " under " + FileUtils::getInstance().getAssetRoot() : std::string()));
        return nullptr;
    }
    Texture2D* texture = Texture2D::createFromFile(full, path);
    if (!texture) return nullptr;
    textures_.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::addImageOrPlaceholder(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    if (auto it = placeholders_.find(path); it != placeholders_.end()) return it->second.get();
    if (Texture2D* texture = addImage(path)) return texture;
    return placeholder(path);
}

Texture2D* TextureCache::placeholder(const std::string& key, bool* made) {
    if (made) *made = false;
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second.get();
    constexpr int SIDE = 32, SQUARE = 8;
    std::vector<unsigned char> rgba(size_t(SIDE) * SIDE * 4);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            unsigned char* p = &rgba[size_t(y * SIDE + x) * 4];
            const bool lit = (x / SQUARE + y / SQUARE) % 2 == 0;
            p[0] = p[2] = lit ? 255 : 0;
            p[1] = 0;
            p[3] = 255;
        }
    Texture2D* texture = Texture2D::createFromPixels(key, SIDE, SIDE, std::move(rgba));
    placeholders_.emplace(key, texture);
    if (made) *made = true;
    return texture;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    placeholders_.clear();
}

} // namespace pf
