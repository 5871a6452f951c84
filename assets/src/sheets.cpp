// Sprite atlases (the dustbin lid, the two spinning coins) and the purchase sparkle's particle definition.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw.h"
#include "pack.h"

namespace assetgen {

namespace {

// Registers sprite sheets, a particle effect and a font with the pack, handing each output over as
// a callback that does the drawing or writing. Each atlas starts as a list of named, sized frames
// with their own draw functions, and addAtlas turns that list into a picture and a property list.
// The two must agree: both walk the frames in the same order with the same spacing, so the
// coordinates written are the ones drawn. The callbacks capture by value what they need from local
// variables, so they stay valid after the registering function returns.
struct Frame {
    std::string name;
    int w = 0, h = 0;
    DrawFn draw;
};

// Lays the frames side by side in one sheet picture and writes the property list beside it.
void addAtlas(Pack& pack, const std::string& plistPath, const std::string& sheetName, std::vector<Frame> frames) {
    // Frames sit in one row with 2 pixels added after each, so neighbours do not touch. Four lid
    // frames of 110 make 4 * 112 = 448 pixels, and the height is that of the tallest frame.
    int sheetW = 0, sheetH = 0;
    for (const auto& f : frames) {
        sheetW += f.w + 2;
        sheetH = std::max(sheetH, f.h);
    }
    // Keeps the trailing slash, so "PlayingScene/dustBin/cap.plist" gives "PlayingScene/dustBin/".
    // Without a slash, rfind's npos plus one wraps to 0 and the directory is empty.
    std::string dir = plistPath.substr(0, plistPath.rfind('/') + 1);
    pack.picture(dir + sheetName, sheetW, sheetH, [frames](cairo_t* cr, double, double) {
        double x = 0;
        for (const auto& f : frames) {
            // The save and restore must enclose each frame. A cairo clip can only shrink, so
            // without the restore the second frame would be clipped to its overlap with the first,
            // which is nothing. The rectangle is set before the translate, hence in sheet
            // coordinates, while draw then works from its own 0,0.
            cairo_save(cr);
            cairo_rectangle(cr, x, 0, f.w, f.h);
            cairo_clip(cr);
            cairo_translate(cr, x, 0);
            f.draw(cr, f.w, f.h);
            cairo_restore(cr);
            x += f.w + 2;
        }
    });
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Repeats the x steps of the drawing callback; a changed gap must be changed in both loops and
    // in the width sum. The lid frames land at 0, 112, 224 and 336.
    int x = 0;
    for (const auto& f : frames) {
        xml << "    <key>" << f.name << "</key>\n    <dict>\n"
            << "      <key>frame</key>\n      <string>{{" << x << ",0},{" << f.w << "," << f.h << "}}</string>\n"
            << "      <key>offset</key>\n      <string>{0,0}</string>\n"
            << "      <key>rotated</key>\n      <false/>\n"
            << "      <key>sourceColorRect</key>\n      <string>{{0,0},{" << f.w << "," << f.h << "}}</string>\n"
            << "      <key>sourceSize</key>\n      <string>{" << f.w << "," << f.h << "}</string>\n"
            << "    </dict>\n";
        x += f.w + 2;
    }
    // The metadata reads the first frame, so the list must hold at least one.
    xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key>\n    <integer>2</integer>\n"
        << "    <key>realTextureFileName</key>\n    <string>" << sheetName << "</string>\n"
        << "    <key>size</key>\n    <string>{" << x - 2 << "," << frames[0].h << "}</string>\n"
        << "    <key>textureFileName</key>\n    <string>" << sheetName << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    std::string text = xml.str();
    pack.file(plistPath, [text](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + file.string());
    });
}

// The dustbin's lid seen from the front, tilting back on its hinge. Its four frames swallow a cone: shut,
// flung wide open, falling back ajar, and shut again, so the lid rests closed once the animation has run.
void lidFrame(cairo_t* cr, double w, double h, int frame) {
    // Frames count from 1 to 4, and so do poses, hence the minus one on each lookup. Frame 2, for
    // example, takes pose 4, which reads lift 22 and tilt 17.
    const int poses[4] = {1, 4, 2, 1}; // 1 closed, 2 ajar, 3 and 4 thrown back further
    const int step = poses[frame - 1];
    const Rgb lid = hex(0x5FB4DC);
    const double base = h - 43; // the bin's rim line inside the frame
    // Lift moves the cover's centre up from the rim and tilt is its vertical radius. With h = 90
    // the rim is at 47, so pose 4 centres the cover at 47 - 4 - 22 = 21 and its top edge reaches
    // 4, still inside the frame.
    const double lift[4] = {0, 7, 15, 22}, tilt[4] = {8, 10, 14, 17};
    auto mouth = [&](cairo_t* k) { ellipse(k, w / 2, base, 44, 4 + 2.0 * step); };
    auto cover = [&](cairo_t* k) { ellipse(k, w / 2, base - 4 - lift[step - 1], 48, tilt[step - 1]); };
    if (step >= 3) {
        // tilted far back, the lid shows its underside behind the open mouth
        blob(cr, cover, darker(lid, 0.18), 2.4, 3);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, w / 2, base - 4 - lift[step - 1], 38, tilt[step - 1] * 0.7); },
            darker(lid, 0.3), 0);
        // Painted after the cover so the opening lies in front of the raised lid. The return skips
        // the knob and gloss, which belong to the lid's upper side.
        flat(cr, mouth, hex(0x24404E), 2);
        return;
    }
    // Here the mouth goes first and the cover overlaps it. At h = 90 the mouth spans 39 to 55 and
    // the cover 26 to 46, leaving a dark strip below the lid.
    if (step == 2) flat(cr, mouth, hex(0x24404E), 2);
    blob(cr, cover, lid, 2.4, 4);
    // the knob on top of the lid
    double ky = base - 4 - lift[step - 1] - tilt[step - 1] * 0.6;
    blob(
        cr, [&](cairo_t* k) { roundRect(k, w / 2 - 10, ky - 8, 20, 10, 5); }, darker(lid, 0.2), 2, 2);
    gloss(cr, w / 2 - 22, base - 6 - lift[step - 1], 10, 3, 0.55);
}

// A coin turning round: frame 1 shows its face, frame 2 shows it side-on.
void coinFrame(cairo_t* cr, double w, double h, int frame, bool starCoin) {
    // Leaves 4 pixels at each side: a 64-pixel frame gives a radius of 28.
    double r = w / 2 - 4;
    if (frame == 1) {
        if (starCoin) {
            coinIcon(cr, w / 2, h / 2, r);
        } else {
            blob(
                cr, [&](cairo_t* k) { ellipse(k, w / 2, h / 2, r, r); }, pal::gold, 2.5, 4);
            flat(
                cr, [&](cairo_t* k) { ellipse(k, w / 2, h / 2, r * 0.7, r * 0.7); }, lighter(pal::gold, 0.25), 2);
            text(cr, "1", w / 2, h / 2, r * 1.0, darker(pal::gold, 0.45), pal::white, 0);
            gloss(cr, w / 2 - r * 0.35, h / 2 - r * 0.45, r * 0.3, r * 0.15, 0.7);
        }
    } else {
        // The edge view keeps the full height but only 0.32 of the width, about 18 by 56 pixels at
        // radius 28. It ignores starCoin, so both coins share it.
        blob(
            cr, [&](cairo_t* k) { ellipse(k, w / 2, h / 2, r * 0.32, r); }, darker(pal::gold, 0.15), 2.5, 3);
        flat(
            cr, [&](cairo_t* k) { roundRect(k, w / 2 - 2, h / 2 - r * 0.8, 4, r * 1.6, 2); }, lighter(pal::gold, 0.4),
            0);
    }
    // a twinkle beside the coin
    flat(
        cr, [&](cairo_t* k) { starPath(k, w - 8, 8, 6, 2, 4, frame == 1 ? 0 : 0.4); }, pal::white, 1);
}

// A soft four-pointed sparkle for the particle system.
void sparkle(cairo_t* cr, double w, double h) {
    // White fades from opaque at the centre to fully transparent at radius w / 2, so the glow
    // meets the picture's sides without a visible square border.
    paintGradient(cr, cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2),
                  {{0, 1, 1, 1, 1}, {0.35, 1, 1, 1, 0.55}, {1, 1, 1, 1, 0}});
    starPath(cr, w / 2, h / 2, w / 2, w / 10, 4);
    set(cr, pal::white);
    cairo_fill(cr);
}

// Written out verbatim. The XML declaration must directly follow the opening parenthesis, because
// nothing may precede it in the document. The texture name must match the picture registered in
// addSheetArt. An angle of 90 with variance 180 covers the full circle, and a lifespan of at most
// 0.8 + 0.3 after 0.35 of emission ends the burst by about 1.45 seconds.
const char* kParticle = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>configName</key><string>flowerShine</string>
  <key>emitterType</key><real>0</real>
  <key>maxParticles</key><real>60</real>
  <key>duration</key><real>0.35</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>180</real>
  <key>speed</key><real>170</real>
  <key>speedVariance</key><real>70</real>
  <key>particleLifespan</key><real>0.8</real>
  <key>particleLifespanVariance</key><real>0.3</real>
  <key>startParticleSize</key><real>30</real>
  <key>startParticleSizeVariance</key><real>10</real>
  <key>finishParticleSize</key><real>6</real>
  <key>finishParticleSizeVariance</key><real>3</real>
  <key>rotationStart</key><real>0</real>
  <key>rotationStartVariance</key><real>180</real>
  <key>rotationEnd</key><real>180</real>
  <key>rotationEndVariance</key><real>90</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.86</real>
  <key>startColorBlue</key><real>0.35</real>
  <key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceRed</key><real>0</real>
  <key>startColorVarianceGreen</key><real>0.14</real>
  <key>startColorVarianceBlue</key><real>0.3</real>
  <key>startColorVarianceAlpha</key><real>0</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>0.45</real>
  <key>finishColorBlue</key><real>0.7</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>finishColorVarianceRed</key><real>0</real>
  <key>finishColorVarianceGreen</key><real>0.1</real>
  <key>finishColorVarianceBlue</key><real>0.1</real>
  <key>finishColorVarianceAlpha</key><real>0</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-220</real>
  <key>radialAcceleration</key><real>0</real>
  <key>radialAccelVariance</key><real>0</real>
  <key>tangentialAcceleration</key><real>0</real>
  <key>tangentialAccelVariance</key><real>0</real>
  <key>sourcePositionx</key><real>0</real>
  <key>sourcePositiony</key><real>0</real>
  <key>sourcePositionVariancex</key><real>24</real>
  <key>sourcePositionVariancey</key><real>24</real>
  <key>maxRadius</key><real>0</real>
  <key>maxRadiusVariance</key><real>0</real>
  <key>minRadius</key><real>0</real>
  <key>minRadiusVariance</key><real>0</real>
  <key>rotatePerSecond</key><real>0</real>
  <key>rotatePerSecondVariance</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>flowerShine.png</string>
</dict>
</plist>
)";

} // namespace

void addSheetArt(Pack& pack) {
    std::vector<Frame> lid;
    // Starts at 1 because lidFrame subtracts one. Each callback copies its own i; the resulting
    // names, cap1.png to cap4.png, become the property list's keys.
    for (int i = 1; i <= 4; ++i)
        lid.push_back({"cap" + std::to_string(i) + ".png", 110, 90,
                       [i](cairo_t* cr, double w, double h) { lidFrame(cr, w, h, i); }});
    addAtlas(pack, "PlayingScene/dustBin/cap.plist", "cap.png", lid);
    for (int coin = 1; coin <= 2; ++coin) {
        // Declared inside the loop so the second coin's sheet starts empty rather than repeating
        // the first coin's frames.
        std::vector<Frame> frames;
        const char* stem = coin == 1 ? "firstCoin" : "secondCoin";
        for (int i = 1; i <= 2; ++i)
            frames.push_back({std::string(stem) + std::to_string(i) + ".png", 64, 64,
                              [i, coin](cairo_t* cr, double w, double h) { coinFrame(cr, w, h, i, coin == 2); }});
        std::string name = "animation " + std::to_string(coin);
        addAtlas(pack, "PlayingScene/coins/" + name + ".plist", name + ".png", frames);
    }
    pack.picture("sound/sound/flowerShine.png", 32, 32, sparkle);
    pack.file("sound/sound/flowerShine.plist", [](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary);
        out << kParticle;
        if (!out) throw std::runtime_error("cannot write " + file.string());
    });
}

// Copies the font named by the ASSETGEN_FONT macro. Overwriting lets a repeated run replace an
// earlier copy instead of throwing, and copy_file itself throws on failure, so no check follows.
void addFont(Pack& pack) {
    pack.file("fonts/arial.ttf", [](const std::filesystem::path& file) {
        std::filesystem::copy_file(ASSETGEN_FONT, file, std::filesystem::copy_options::overwrite_existing);
    });
}

} // namespace assetgen
