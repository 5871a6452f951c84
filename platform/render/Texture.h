// A picture known by path and size; the renderer decodes and uploads it on first draw.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "io/FileUtils.h"

namespace pf {

class Texture2D : public Ref {
public:
    // Reads the picture's size from the file (no renderer needed); null (with one log line naming
    // the path) when the file is missing, is not a PNG, or is cut short.
    static Texture2D* createFromFile(const std::string& fullPath, const std::string& key);
    // A texture drawn in memory (text, generated particles): RGBA8 pixels, row-major, top row first.
    static Texture2D* createFromPixels(const std::string& key, int width, int height, std::vector<unsigned char> rgba);
    bool init() { return true; }

    const std::string& getPath() const { return key_; }          // the path the game asked for
    const std::string& getFullPath() const { return fullPath_; } // where it was found on disk
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<unsigned char>& getPixels() const { return pixels_; } // empty for file textures
    // Unique to this texture for the process's life (a new texture may reuse a freed one's address).
    uint64_t getSerial() const { return serial_; }

    // The renderer's own object for this texture, made on first draw, freed with the texture.
    void* rendererHandle = nullptr;
    void (*rendererFree)(void*) = nullptr;
    ~Texture2D() override;

private:
    std::string key_, fullPath_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
    uint64_t serial_ = nextSerial();
    static uint64_t nextSerial() {
        static uint64_t made = 0;
        return ++made;
    }
};

// The pixels of a placeholder picture: a magenta and black checkerboard of 8-pixel squares, RGBA8.
std::vector<unsigned char> placeholderPixels(int width, int height);

// One texture per path; asset paths are resolved against the search root.
class TextureCache {
public:
    static TextureCache& getInstance();
    // Null, with one log line, when the picture cannot be had.
    Texture2D* addImage(const std::string& path);
    // The picture, or when it cannot be had, a placeholder in its place (the log names the path once).
    Texture2D* addImageOrPlaceholder(const std::string& path);
    // A small magenta and black checkerboard standing in for the picture `key` (its path or frame
    // name, which the texture keeps as its own); made once per key. `made` says whether it was new.
    Texture2D* placeholder(const std::string& key, bool* made = nullptr);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, RefPtr<Texture2D>> placeholders_;
};

} // namespace pf
