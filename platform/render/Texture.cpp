// Textures known by path and pixel size (read from the picture's header), and the one-per-path cache.
#include "render/Texture.h"

#include "base/Log.h"
#include "render/PictureDecoder.h"

namespace pf {

// Makes reference-counted textures from a picture's header or from pixels in memory, and shares
// them through a cache keyed by the path exactly as the caller wrote it. A lookup goes from the
// cache to the file search and then to createFromFile. Only successes enter textures_, so addImage
// tries a failed path again on its next call, while addImageOrPlaceholder settles on a
// checkerboard kept in placeholders_. The factories return autoreleased objects, so a caller that
// keeps one must retain it.
Texture2D* Texture2D::createFromFile(const std::string& fullPath, const std::string& key) {
    int width = 0, height = 0;
    std::string why;
    if (!picture::readSize(fullPath, width, height, why)) {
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
    // The signs are tested first because a negative side would turn into a huge size_t. The
    // product is taken in size_t so that large sides do not overflow int. A 32 by 32 picture needs
    // 32 * 32 * 4 = 4096 bytes.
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
    // Never deleted, so cached textures are not torn down by static destruction at exit.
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

std::vector<unsigned char> placeholderPixels(int width, int height) {
    constexpr int SQUARE = 8;
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // Squares are counted in both directions and an even sum is magenta: (0,0) gives 0,
            // (8,0) gives 1 and is black, (8,8) gives 2 and is magenta again.
            const bool lit = (x / SQUARE + y / SQUARE) % 2 == 0;
            p[0] = p[2] = lit ? 255 : 0;
            p[1] = 0;
            p[3] = 255;
        }
    return rgba;
}

Texture2D* TextureCache::addImageOrPlaceholder(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    // Checked before addImage, so a path that already has a placeholder costs no further file
    // search or log line until removeAllTextures clears both maps.
    if (auto it = placeholders_.find(path); it != placeholders_.end()) return it->second.get();
    if (Texture2D* texture = addImage(path)) return texture;
    return placeholder(path);
}

Texture2D* TextureCache::placeholder(const std::string& key, bool* made) {
    if (made) *made = false;
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second.get();
    constexpr int SIDE = 32;
    Texture2D* texture = Texture2D::createFromPixels(key, SIDE, SIDE, placeholderPixels(SIDE, SIDE));
    placeholders_.emplace(key, texture);
    if (made) *made = true;
    return texture;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    placeholders_.clear();
}

} // namespace pf
