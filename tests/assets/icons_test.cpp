// The game's icon: a square PNG at every desktop size, a round badge on a clear ground, the same picture
// at every size, and a scalable SVG drawn with paths alone.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<int> iconSizes() {
    std::vector<int> sizes;
    std::istringstream in(SCOOPALO_ICON_SIZES);
    for (std::string size; std::getline(in, size, ',');) sizes.push_back(std::atoi(size.c_str()));
    return sizes;
}

struct Icon {
    int size = 0;
    std::vector<std::uint8_t> rgba;
    // the colour channels and alpha at a point given as a fraction of the side
    const std::uint8_t* at(double fx, double fy) const {
        int x = std::min(size - 1, int(fx * size)), y = std::min(size - 1, int(fy * size));
        return &rgba[(size_t(y) * size + x) * 4];
    }
};

Icon loadIcon(int size) {
    Icon icon;
    const fs::path file = fs::path(SCOOPALO_ICON_DIR) / ("scoopalo-" + std::to_string(size) + ".png");
    SDL_Surface* raw = IMG_Load(file.c_str());
    EXPECT_NE(raw, nullptr) << file << ": " << IMG_GetError();
    if (!raw) return icon;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, s->h) << file << " is not square";
    icon.size = s->w;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        icon.rgba.insert(icon.rgba.end(), row, row + size_t(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return icon;
}

TEST(Icon, EverySizeIsTheBadgeOnAClearGround) {
    const std::vector<int> sizes = iconSizes();
    ASSERT_EQ(sizes, (std::vector<int>{48, 64, 128, 192, 256, 512}));
    const Icon largest = loadIcon(sizes.back());
    ASSERT_EQ(largest.size, sizes.back());
    for (int size : sizes) {
        SCOPED_TRACE("scoopalo-" + std::to_string(size) + ".png");
        const Icon icon = loadIcon(size);
        ASSERT_EQ(icon.size, size);
        for (auto [fx, fy] : {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}})
            EXPECT_EQ(icon.at(fx, fy)[3], 0) << "a corner at " << fx << "," << fy << " is not clear";
        // the badge fills the middle, and each size shows the picture the largest one does
        for (auto [fx, fy] : {std::pair{0.5, 0.5}, {0.2, 0.5}, {0.5, 0.3}, {0.5, 0.85}, {0.8, 0.6}}) {
            const std::uint8_t *here = icon.at(fx, fy), *there = largest.at(fx, fy);
            EXPECT_EQ(here[3], 255) << "the badge has a hole at " << fx << "," << fy;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(here[c], there[c], 48) << "channel " << c << " at " << fx << "," << fy;
        }
    }
}

TEST(Icon, ScalableOneIsASquareDrawingOfPaths) {
    pugi::xml_document svg;
    const fs::path file = fs::path(SCOOPALO_ICON_DIR) / "scoopalo.svg";
    ASSERT_TRUE(svg.load_file(file.c_str())) << file;
    const pugi::xml_node root = svg.child("svg");
    EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 256 256");
    EXPECT_GT(svg.select_nodes("//*[local-name()='path']").size(), 50u);
    EXPECT_TRUE(svg.select_nodes("//*[local-name()='image']").empty()) << "a bitmap inside does not scale";
}

} // namespace
