// Scene mock-ups: the game's pictures composed at the positions the game uses, to check that sizes fit together.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "colour_vision.h"
#include "draw.h"
#include "layout.h"
#include "pack.h"
#include "review.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

using layout::Pt;

// Draws pictures in the game's coordinates: y up, positions are centres unless an anchor is given.
class Stage {
public:
    // Moving down by the screen height and then flipping y puts the origin in the bottom left
    // corner. The context is borrowed and stays flipped afterwards, so one context takes one
    // Stage.
    Stage(const fs::path& tree, cairo_t* cr) : tree_(tree), cr_(cr) {
        cairo_translate(cr_, 0, layout::screenH);
        cairo_scale(cr_, 1, -1);
    }
    // The cache owns the surfaces. Cairo counts references, so a context that still has one of
    // them as its source keeps it alive until it lets go.
    ~Stage() {
        for (auto& [k, s] : cache_) cairo_surface_destroy(s);
    }
    // Each file is read once and then served from the cache, which keeps ownership, so callers
    // must not destroy the result.
    cairo_surface_t* pic(const std::string& path) {
        auto it = cache_.find(path);
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((tree_ / path).c_str());
        // Cairo reports a missing or broken file through the status of the returned surface and
        // not with a null pointer. A failed load throws before it can enter the cache.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + path);
        return cache_[path] = s;
    }
    double w(const std::string& p) { return cairo_image_surface_get_width(pic(p)); }
    double h(const std::string& p) { return cairo_image_surface_get_height(pic(p)); }
    // Draws a picture at (x, y) of the current space; returns with the picture's own space entered when
    // enter is set (the caller then calls leave()).
    void put(const std::string& p, double x, double y, double scale = 1, double ax = 0.5, double ay = 0.5,
             bool flipX = false, bool enter = false, double sx = -1) {
        // A negative sx means that the width uses the same scale as the height. A value of 0 or
        // more scales the width by itself, which is how a partly filled bar is drawn.
        double pw = w(p), ph = h(p), scx = sx < 0 ? scale : sx;
        cairo_save(cr_);
        // The anchor is given as a fraction of the picture: 0.5 centres it, while ax = 0 keeps the
        // left edge at x however much the width is squeezed.
        cairo_translate(cr_, x - ax * pw * scx, y - ay * ph * scale);
        cairo_scale(cr_, scx, scale);
        // Image rows run downwards while this space runs upwards, so the picture is flipped for
        // painting only. The inner save keeps that flip, and a mirrored x, out of the space a
        // caller may stay in.
        cairo_save(cr_);
        cairo_translate(cr_, flipX ? pw : 0, ph);
        cairo_scale(cr_, flipX ? -1 : 1, -1);
        cairo_set_source_surface(cr_, pic(p), 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
        // When the caller enters the picture, the outer save stays open until leave() restores it.
        if (!enter) cairo_restore(cr_);
    }
    // Makes the bottom left corner of the picture the origin without drawing it. Callers can thus
    // draw things behind the picture before putting the picture itself. Every enter needs its own
    // leave, and they nest.
    void enter(const std::string& p, double x, double y, double scale = 1) {
        double pw = w(p), ph = h(p);
        cairo_save(cr_);
        cairo_translate(cr_, x - 0.5 * pw * scale, y - 0.5 * ph * scale);
        cairo_scale(cr_, scale, scale);
    }
    void leave() { cairo_restore(cr_); }
    // A text label the game would make with the font, centred on (x, y).
    void label(const std::string& s, double x, double y, double size, Rgb c) {
        // The space is flipped back around the label's centre, since the letters would otherwise
        // stand upside down.
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, 1, -1);
        text(cr_, s, 0, 0, size, c, c, 0, false);
        cairo_restore(cr_);
    }
    // A frame of an atlas, cut out of its sheet.
    void frame(const std::string& plist, const std::string& name, double x, double y, double scale = 1) {
        // The sheet description is read again on each call. A file that cannot be opened leaves
        // the text empty, and the search below then ends in the exception.
        std::ifstream in(tree_ / plist);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string xml = ss.str();
        size_t at = xml.find("<key>" + name + "</key>");
        // Searching from npos gives npos again, so a missing name and a missing rectangle are
        // caught by the same test. That test comes first in the condition, so sscanf never gets a
        // pointer beyond the text.
        at = xml.find("{{", at);
        int fx, fy, fw, fh;
        if (at == std::string::npos || std::sscanf(xml.c_str() + at, "{{%d,%d},{%d,%d}}", &fx, &fy, &fw, &fh) != 4)
            throw std::runtime_error("no frame " + name + " in " + plist);
        // The image name is taken from the last string element of the file and joined to the
        // folder of the plist. The next line cuts it off at the closing tag.
        std::string sheet = plist.substr(0, plist.rfind('/') + 1) + xml.substr(xml.rfind("<string>") + 8);
        sheet = sheet.substr(0, sheet.find('<'));
        cairo_save(cr_);
        // With y up, the top edge is at y plus half the height. The negative y scale then lets the
        // frame be drawn downwards from there.
        cairo_translate(cr_, x - fw * scale / 2, y + fh * scale / 2);
        cairo_scale(cr_, scale, -scale);
        // The clip is as large as the frame, and the sheet is shifted so that the frame's corner
        // lands on the origin. For a frame at (100, 40) the sheet is placed at (-100, -40), and
        // its neighbours fall outside the clip.
        cairo_rectangle(cr_, 0, 0, fw, fh);
        cairo_clip(cr_);
        cairo_set_source_surface(cr_, pic(sheet), -fx, -fy);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

private:
    fs::path tree_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> cache_;
};

const std::string S = "PlayingScene/scene1/";

// An order cone with a full order: the same layout on a table cone and in a bubble.
void orderCone(Stage& st, int shape, int tub, int sauce, int fruit, int third, int thirdSlot, double x, double y,
               bool tableSauce) {
    std::string cone = S + "cone/" + std::to_string(shape) + "/1.png";
    // All parts are placed in the cone picture's own space, so the same offsets work on the table
    // and in a bubble. A sauce, fruit or third of 0 means that the part is absent.
    st.enter(cone, x, y);
    st.put(cone, st.w(cone) / 2, st.h(cone) / 2);
    st.put(S + "scoop/cone/" + std::to_string(tub) + ".png", layout::scoopOnCone.x, layout::scoopOnCone.y);
    // The third shape has an extra picture that goes on after the scoop, in front of it.
    if (shape == 3) st.put(S + "cone/3/2.png", layout::cone3Overlay.x, layout::cone3Overlay.y);
    if (sauce) {
        std::string p = S + "bottles/cone/" + std::to_string(sauce) + ".png";
        // The table sauce hangs from its top edge, anchor 1, while the bubble sauce is centred on
        // the scoop like the scoop picture itself.
        if (tableSauce)
            st.put(p, layout::sauceTopOnCone.x, layout::sauceTopOnCone.y, 1, 0.5, 1);
        else
            st.put(p, layout::scoopOnCone.x, layout::scoopOnCone.y);
    }
    const char* fam[3] = {"jelly", "sprinkles", "wafer"};
    const Pt at[3] = {layout::jellyOnCone, layout::sprinklesOnCone, layout::waferOnCone};
    // Jelly (1) and sprinkles (2) go on before the fruit and lie beneath it. The wafer (3) waits
    // until after the fruit, so it is left out here.
    if (third && third != 3)
        st.put(S + fam[third - 1] + "/cone/" + std::to_string(thirdSlot) + ".png", at[third - 1].x, at[third - 1].y);
    if (fruit) st.put(S + "fruit/cone/" + std::to_string(fruit) + ".png", layout::fruitOnCone.x, layout::fruitOnCone.y);
    if (third == 3) st.put(S + "wafer/cone/" + std::to_string(thirdSlot) + ".png", at[2].x, at[2].y);
    st.leave();
}

void customer(Stage& st, int look, double x, bool sad, bool blink, int orderSeed) {
    // Looks are numbered from 1, as in the folder names, while the table starts at 0.
    const auto& L = layout::looks[look - 1];
    std::string dir = "PlayingScene/characters/" + std::to_string(look) + "/";
    std::string body = dir + "character" + std::to_string(look) + ".png";
    st.enter(body, x, L.bodyY);
    // Eyeballs and pupils come before the body, which is then painted over them. The sad face and
    // the closed lids come after it because they must cover it.
    st.put(dir + "eyeBall.png", L.eyes.x, L.eyes.y);
    // An odd seed moves the pupils sideways by the largest glance, and an even one leaves them
    // centred.
    st.put(dir + "lense.png", L.eyes.x + (orderSeed % 2 ? L.maxGlance : 0), L.eyes.y);
    st.put(body, st.w(body) / 2, st.h(body) / 2);
    if (sad) st.put(dir + "sad.png", L.sad.x, L.sad.y);
    if (blink) st.put(dir + "closeEyes.png", L.lids.x, L.lids.y);
    std::string grid = "PlayingScene/characters/grid.png";
    st.enter(grid, L.bubble.x, L.bubble.y);
    st.put(grid, st.w(grid) / 2, st.h(grid) / 2);
    int k = orderSeed;
    // The remainder of k by 4 sets how full the order is: 0 a bare scoop, 1 adds sauce, 2 adds
    // fruit, 3 adds a third topping. For k = 3 this gives shape 1, tub 4, sauce 4, fruit 6, and
    // jelly from slot 5.
    orderCone(st, 1 + k % 3, 1 + (k * 5) % 12, k % 4 ? 1 + k % 6 : 0, k % 4 > 1 ? 1 + (k + 2) % 6 : 0,
              k % 4 == 3 ? 1 + k % 3 : 0, 1 + (k + 1) % 6, layout::orderConeX, layout::coneH / 2.0, false);
    // The first leave closes the bubble and the second the body, since the bubble is placed in the
    // body's space.
    st.leave();
    st.leave();
}

void floorScene(Stage& st, int look) {
    st.put(S + "bg/bg5/bgBack.png", 480, 320);
    st.put(S + "bg/bg5/bg.png", 480, 320);
    // Looks go up in steps of 3 and wrap after 10: look 9 seats 9, 2 and 5. The second customer is
    // sad and the third blinks, so one picture covers those states as well.
    for (int i = 0; i < 3; ++i)
        customer(st, 1 + (look - 1 + i * 3) % 10, layout::slots[i], i == 1, i == 2, look + i * 2);
    std::string bar = "PlayingScene/top/topBar.png";
    // The bar's centre is half its height below 640, so its top edge meets the top of the screen.
    // The clock, labels and button are placed in its space.
    st.enter(bar, 480, 640 - st.h(bar) / 2);
    st.put(bar, 480, st.h(bar) / 2);
    st.put("PlayingScene/top/clock.png", layout::clock.x, layout::clock.y);
    // The left edge stays fixed and only the width shrinks, to 40%, as for a partly used time bar.
    st.put("PlayingScene/top/timeBar.png", layout::timeBar.x, layout::timeBar.y, 1, 0, 0.5, false, false, 0.4);
    st.label("30", layout::numOfCustomerLabel.x, layout::numOfCustomerLabel.y, 20, Rgb{0, 0, 0});
    st.label("12", layout::servedLabel.x, layout::servedLabel.y, 20, Rgb{0, 0, 0});
    st.label("1250", layout::coinLabel.x, layout::coinLabel.y, 20, Rgb{0, 0, 0});
    st.put("PlayingScene/time/button.png", layout::timeButton.x, layout::timeButton.y);
    st.leave();
    // Half the picture's size as its centre puts its bottom left corner on the origin. The tables
    // are painted 3, 2, 1, each with its buttons before the next, so later ones cover what lies
    // beneath them.
    std::string t3 = S + "table/3.png", t2 = S + "table/2.png";
    st.put(t3, st.w(t3) / 2, st.h(t3) / 2);
    const char* fam[5] = {"bottles", "fruit", "jelly", "sprinkles", "wafer"};
    // Only the last three families are placed at this depth. The first two follow after table 2.
    // The wafer is shown locked to check that picture as well.
    for (int f = 2; f < 5; ++f)
        st.put(S + fam[f] + (f == 4 ? "/lock.png" : "/button.png"), layout::familyButtons[f].x,
               layout::familyButtons[f].y);
    st.put(S + "icon.png", layout::familyIcon.x, layout::familyIcon.y);
    st.put(t2, st.w(t2) / 2, st.h(t2) / 2);
    for (int c = 0; c < 3; ++c)
        st.put(S + "cone/" + std::to_string(c + 1) + (c == 2 ? "/lock.png" : "/button.png"), layout::coneButtons[c].x,
               layout::coneButtons[c].y);
    for (int f = 0; f < 2; ++f)
        st.put(S + fam[f] + "/button.png", layout::familyButtons[f].x, layout::familyButtons[f].y);
    st.put(S + "table/1.png", 480, 320);
    for (int i = 0; i < 12; ++i) {
        // The space is sized by the first tub's picture for all twelve, and each tub's own picture
        // is then centred in it.
        st.enter(S + "scoop/table/1.png", layout::tubs[i].x, layout::tubs[i].y);
        st.put(S + "scoop/table/" + std::to_string(i + 1) + ".png", layout::tubW / 2.0, layout::tubH / 2.0);
        // Locks land on the even indices, so open and locked tubs can be seen side by side.
        if (i % 4 != 3 && i % 2 == 0) st.put(S + "scoop/lockButton.png", layout::tubLock.x, layout::tubLock.y);
        st.leave();
    }
    // The look also chooses which family lies on the table: 1 gives fruit, 4 wafer and 5 bottles.
    // Looks 1 to 5 together show all five families.
    const char* family = fam[look % 5];
    for (int s = 1; s <= 6; ++s) {
        std::string p = S + family + "/table/" + std::to_string(s) + ".png";
        st.enter(p, layout::spots[s - 1].x, layout::spots[s - 1].y);
        st.put(p, st.w(p) / 2, st.h(p) / 2);
        // The lock is mirrored here, unlike on the tubs, and only the third and sixth spots have
        // one.
        if (s == 3 || s == 6) st.put(S + "scoop/lockButton.png", st.w(p) / 2, st.h(p) / 2, 1, 0.5, 0.5, true);
        st.leave();
    }
    // cones on the places: one plain, one half built, one complete, one place closed
    orderCone(st, 1, 8, 0, 0, 0, 0, layout::places[0].x, layout::places[0].y, true);
    orderCone(st, 2, 12, 2, 0, 0, 0, layout::places[1].x, layout::places[1].y, true);
    orderCone(st, 3, 4, 5, 1, 2, 2, layout::places[2].x, layout::places[2].y, true);
    st.put(S + "table/lock.png", layout::placeLocks[2].x, layout::placeLocks[2].y);
    // The tray top is painted after the cones so that it stands in front of their lower ends.
    st.put(S + "table/trayTop.png", 480, layout::trayY);
    st.enter("PlayingScene/dustBin/dustBin.png", layout::dustBin.x, layout::dustBin.y);
    st.put("PlayingScene/dustBin/dustBin.png", 50, 48);
    // The cap is cut from its sheet in the bin's own space. Odd and even looks show two different
    // frames.
    st.frame("PlayingScene/dustBin/cap.plist", look % 2 ? "cap1.png" : "cap4.png", layout::dustBinCap.x,
             layout::dustBinCap.y);
    st.leave();
    st.frame("PlayingScene/coins/animation 1.plist", "firstCoin1.png", 600, 420, 0.45);
    st.frame("PlayingScene/coins/animation 2.plist", "secondCoin2.png", 640, 470, 0.4);
}

// Order cones as they stand in the bubbles, on the bubble's own colour: page 1 every flavour, every sauce and
// every fruit; page 2 every jelly, sprinkles and wafer, then full orders of all three shapes.
void ordersScene(Stage& st, int page) {
    st.put(S + "bg/bg5/bgBack.png", 480, 320);
    // Height and width are stretched separately, by 640 / 214 and 960 / 128, so that a 128 x 214
    // bubble covers the whole 960 x 640 screen.
    st.put("PlayingScene/characters/grid.png", 480, 320, 640 / 214.0, 0.5, 0.5, false, false, 960 / 128.0);
    for (int i = 0; i < 24; ++i) {
        // Three rows of eight. Going down one row adds 9 to i + row, so each column keeps its
        // shape: 1, 2, 3, 1, 2, 3, 1, 2.
        int row = i / 8, col = i % 8, shape = 1 + (i + row) % 3;
        // Half the cone height is added because cones are placed by their centres. The cones of
        // the three rows therefore stand at 435, 227 and 19.
        double x = 60 + col * 120, y = 640 - 205 - row * 208 + layout::coneH / 2.0;
        // As 5 and 12 share no factor, any twelve cones in a row get twelve different tubs.
        int tub = 1 + (i * 5) % 12, sauce = 0, fruit = 0, third = 0, slot = 0;
        if (page == 1) {
            if (i < 12)
                tub = i + 1;
            else if (i < 18)
                sauce = i - 11;
            else
                fruit = i - 17;
        } else if (i < 18) {
            // Six slots for each of the three families: i = 13 gives third 3 and slot 2, the
            // second wafer.
            third = 1 + i / 6, slot = 1 + i % 6;
        } else {
            // The offsets differ so that the parts of one order do not all carry the same number:
            // i = 18 gives sauce 1, fruit 4, third 1 and slot 2.
            sauce = 1 + i % 6, fruit = 1 + (i + 3) % 6, third = 1 + i % 3, slot = 1 + (i + 1) % 6;
        }
        orderCone(st, shape, tub, sauce, fruit, third, slot, x, y, false);
    }
}

void storeScene(Stage& st) {
    // The window is judged over a full floor, so that scene is drawn first and the layer is put on
    // top of it.
    floorScene(st, 2);
    st.put("PlayingScene/store/layer.png", 480, 320);
    std::string win = "PlayingScene/store/window.png";
    st.enter(win, 480, 320);
    st.put(win, st.w(win) / 2, st.h(win) / 2);
    st.put("PlayingScene/store/close.png", 701.7858, 499.1125);
    const Pt lists[2] = {{24.4667, 48.9196}, {370.3769, 48.9196}};
    for (int l = 0; l < 2; ++l)
        for (int k = 1; k <= 4; ++k) {
            // The right list starts 12 numbers later, so the lists show 1 to 4 and 13 to 16. The
            // second row uses the .2 picture and gets no price, and number 16 is shown disabled.
            int n = l * 12 + k;
            std::string p = "PlayingScene/store/" + std::to_string(n) + (k == 2 ? ".2.png" : ".png");
            if (l == 1 && k == 4) p = "PlayingScene/store/disable/" + std::to_string(n) + ".png";
            // Rows are 76 apart, and the difference between the list's 912 and the visible 304 is
            // taken off. The rows end up at 266, 190, 114 and 38.
            double y = 874 - 76 * (k - 1) - (912 - 304); // the list scrolled to its top
            // The list position is a left edge, so half the picture's width is added to get the
            // centre that enter expects.
            st.enter(p, lists[l].x + st.w(p) / 2, lists[l].y + y);
            st.put(p, st.w(p) / 2, st.h(p) / 2);
            if (k != 2) st.label(std::to_string(100 + 10 * (n - 1)), 273.985, 38.4489, 26, Rgb{0, 0, 0});
            st.leave();
        }
    st.leave();
}

void timeScene(Stage& st) {
    floorScene(st, 3);
    st.put("PlayingScene/time/bg.png", 480, 320);
    std::string win = "PlayingScene/time/timeWindow.png";
    // The positions that follow are counted from the window's bottom left corner, so they hold
    // wherever the window stands.
    st.enter(win, 480, 320);
    st.put(win, st.w(win) / 2, st.h(win) / 2);
    st.put("PlayingScene/time/close.png", 434.7508, 339.01596);
    st.put("PlayingScene/time/1.png", 120.90047, 179.27873);
    st.put("PlayingScene/time/2.png", 120.90056, 128.36244, 0.95);
    st.put("PlayingScene/time/3.png", 120.90056, 80.44122);
    st.leave();
}

void menuScene(Stage& st) {
    const std::string M = "main Scene/";
    st.put(M + "sky.png", 480, 320);
    // Taking off half its height puts the top edge of each cloud on the top of the screen.
    st.put(M + "cloud.png", 700, 640 - st.h(M + "cloud.png") / 2);
    st.put(M + "cloud.png", 200, 640 - st.h(M + "cloud.png") / 2);
    st.put(M + "kite.png", 550.02563, 453.78003);
    st.put(M + "raise.png", 668.1412, 300.03278);
    st.put(M + "bubble1.png", 760.94635, 259.2644);
    st.put(M + "bubble2.png", 542.43256, 334.97543);
    st.put(M + "bubble3.png", 434.44116, 370.91635);
    // This goes on after the sky, clouds, kite and bubbles, so it stands in front of them. The
    // girl and the buttons follow on top.
    st.put(M + "bg.png", 480, 320);
    std::string girl = M + "girl.png";
    // The centre is worked out from her picture's size, so she touches the right and bottom edges.
    // Her eyes are painted before her, as for the customers.
    st.enter(girl, 960 - st.w(girl) / 2, st.h(girl) / 2);
    st.put(M + "eyeBall.png", 259.01065, 365.4152);
    st.put(M + "lense.png", 263.2291, 363.41833);
    st.put(girl, st.w(girl) / 2, st.h(girl) / 2);
    st.leave();
    st.put(M + "text.png", 283.51895, 419.71756);
    st.enter(M + "play/1.png", 438.7152, 109.83574);
    st.put(M + "play/1.png", 48, 43);
    st.put(M + "play/play.png", 47.654175, 42.973724);
    st.leave();
    st.enter(M + "rateUs/1.png", 477.5246, 37.953857, 0.95);
    st.put(M + "rateUs/1.png", 40, 38);
    st.put(M + "moreGames/More-Games.png", 36.686188, 37.98198);
    st.leave();
    st.enter(M + "rateUs/1.png", 396.53107, 37.953827);
    st.put(M + "rateUs/2.png", 40, 38);
    st.put(M + "rateUs/rateUs.png", 41.340485, 38.93599);
    st.leave();
    std::string set = "setting btns/menue/1.png";
    // The three buttons below have negative heights because they hang under this one. The 52 pixel
    // picture has its bottom edge at about 495.4, so the first of them is centred near 454.6.
    st.enter(set, 57.799377, 521.4468);
    st.put(set, 26, 26);
    st.put("setting btns/volume/1.png", 24.72078, -40.883408);
    st.put("setting btns/sound/2.png", 24.72078, -107.36911);
    st.put("setting btns/1.png", 24.72078, -171.44342);
    st.leave();
}

// The level strip scrolled to one of its eight screens.
void selectScene(Stage& st, int screen) {
    st.put("selection/bg/sky.png", 480, 320);
    st.put("main Scene/cloud.png", 600, 640 - 42);
    st.put("selection/text.png", 467.4418, 494.6272);
    // Each background is 1920 wide, two screens, so four of them cover the eight. On screen 3 the
    // shift is -2880, which centres the second one at 0, and its right half fills the left of the
    // view.
    double scroll = -960.0 * screen;
    for (int i = 0; i < 4; ++i) st.put("selection/bg/" + std::to_string(i + 1) + ".png", 960 + 1920 * i + scroll, 320);
    if (screen > 0) {
        // The sixth level of a screen is the first of the next: screen 1 shows 6 to 11 and screen
        // 2 shows 11 to 16. The sine moves each one up or down by at most 9.
        for (int n = 1; n <= 6; ++n)
            st.put("selection/" + std::to_string(screen * 5 + n) + ".png", 80 + (n - 1) * 160,
                   140 + 9 * std::sin(n * 1.7 + screen));
        return;
    }
    // The first screen has hand-set positions instead of the regular spacing. The second level
    // uses its 2.1 picture, and the settings button is drawn on this screen alone.
    const Pt pts[6] = {{99.181885, 158.78821}, {262.01273, 157.78986}, {430, 150}, {600, 146}, {770, 155}, {930, 149}};
    for (int i = 0; i < 6; ++i)
        st.put(i == 1 ? "selection/selector/2.1.png" : "selection/" + std::to_string(i + 1) + ".png", pts[i].x,
               pts[i].y);
    st.enter("setting btns/menue/1.png", 904.8571, 529.4336);
    st.put("setting btns/menue/1.png", 26, 26);
    st.leave();
}

void resultScene(Stage& st) {
    st.put("LastScene/bg.png", 480, 320);
    std::string t = "LastScene/level-completed.png";
    st.enter(t, 480, 320);
    st.put(t, st.w(t) / 2, st.h(t) / 2);
    // The total is placed in the panel's space, on the coin row that resultPanel paints into the
    // picture. A change to either must be matched in the other.
    st.label("1250", 360.8844, 223.14516, 25, Rgb{1, 0, 0});
    st.leave();
    const double xs[3] = {337.47318, 479.21194, 624.3254};
    const char* icons[3] = {"LastScene/replay.png", "LastScene/home.png", "LastScene/next.png"};
    for (int i = 0; i < 3; ++i) {
        // Entering the button lets the icon be placed at (43, 47), the middle of its 86 x 94
        // picture.
        st.enter("LastScene/1.png", xs[i], 187.70769);
        st.put("LastScene/1.png", 43, 47);
        st.put(icons[i], 43, 47);
        st.leave();
    }
}

void loadingScene(Stage& st) {
    st.put("loading scene/bg/2.png", 480, 320);
    st.put("main Scene/text.png", 477.46893, 347.9541);
    st.put("loading scene/bar/bgBar.png", 480, 131.3103);
    // The fill grows from its left edge and is shown at 60%, about 247 of 412 pixels. The 440 wide
    // trough starts at 260 and its groove at 272, so 274 lies just inside it.
    st.put("loading scene/bar/5.png", 274.14133, 131.3103, 1, 0, 0.5, false, false, 0.6);
}

void privacyScene(Stage& st) {
    st.put("Privacy_Policy/privacy.png", 480, 320);
    // The buttons are drawn at one and a half times their size: 120 x 44 becomes 180 x 66.
    st.put("Privacy_Policy/ok_button.png", 334.04272, 201.1954, 1.5);
    st.put("Privacy_Policy/privacy_button.png", 630.1754, 201.1954, 1.5);
}

} // namespace

int ordersMontage(const std::string& tree, const std::string& out) {
    const int pageW = int(layout::screenW) / 2, pageH = int(layout::screenH) / 2, labelH = 24;
    // Two pages side by side and four rows, each with a 24 pixel caption, make 960 x 1376 for a
    // 960 x 640 screen. More than four visions would run off the sheet.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageW * 2, (pageH + labelH) * 4);
    cairo_t* out_cr = cairo_create(sheet);
    cairo_set_source_rgb(out_cr, 1, 1, 1);
    cairo_paint(out_cr);
    for (int page = 1; page <= 2; ++page) {
        // the page at the game's size, then shrunk to a phone's 480 x 320
        cairo_surface_t* full =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(layout::screenW), int(layout::screenH));
        cairo_t* cr = cairo_create(full);
        {
            // The inner block ends the Stage, and with it its pictures, before the context it
            // draws on is destroyed.
            Stage st(tree, cr);
            ordersScene(st, page);
        }
        cairo_destroy(cr);
        cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageW, pageH);
        cr = cairo_create(small);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, full, 0, 0);
        // The filter belongs to the current source, so it must be set after the source and before
        // the paint. Setting a new source would bring back the default.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(full);
        // Cairo may still hold back drawing, so it is flushed before the pixels are read directly.
        cairo_surface_flush(small);
        for (size_t row = 0; row < colour_vision::ALL_VISIONS.size(); ++row) {
            const auto vision = colour_vision::ALL_VISIONS[row];
            cairo_surface_t* seen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageW, pageH);
            const unsigned char* from = cairo_image_surface_get_data(small);
            unsigned char* to = cairo_image_surface_get_data(seen);
            // Both surfaces have the same format and width, so one stride serves for reading and
            // writing. Rows must be stepped by the stride, which can be larger than the width
            // times 4.
            const int stride = cairo_image_surface_get_stride(small);
            for (int y = 0; y < pageH; ++y)
                for (int x = 0; x < pageW; ++x) {
                    // In this format a pixel is one 32-bit number with red, green and blue from
                    // the third byte down and the top byte unused. Shifting the number works the
                    // same on either byte order.
                    const auto px = reinterpret_cast<const std::uint32_t*>(from + y * stride)[x];
                    const colour_vision::Srgb c = colour_vision::simulate(
                        vision, {((px >> 16) & 255) / 255.0, ((px >> 8) & 255) / 255.0, (px & 255) / 255.0});
                    // The simulated colour is clamped first, because a value above 1 would spill
                    // into the next channel's bits. Then 0.5 becomes 127.5 and rounds to 128.
                    auto channel = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
                    reinterpret_cast<std::uint32_t*>(to + y * stride)[x] =
                        0xFF000000u | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
                }
            // Tells cairo that the pixels were changed behind its back, so that it does not paint
            // from older contents.
            cairo_surface_mark_dirty(seen);
            // Pages are columns and visions are rows: page 2 in the second row has its caption at
            // (480, 344) and its picture 24 lower.
            const double x0 = (page - 1) * pageW, y0 = double(row) * (pageH + labelH);
            cairo_set_source_surface(out_cr, seen, x0, y0 + labelH);
            cairo_paint(out_cr);
            cairo_surface_destroy(seen);
            text(out_cr, std::string(colour_vision::visionName(vision)) + ", page " + std::to_string(page),
                 x0 + pageW / 2.0, y0 + labelH / 2.0, typeSize::caption, hex(0x3A2A24), pal::white, 0, false);
        }
        cairo_surface_destroy(small);
    }
    cairo_destroy(out_cr);
    writePng(sheet, out);
    cairo_surface_destroy(sheet);
    std::printf("assetgen: every order at phone size under each colour vision in %s\n", out.c_str());
    return 0;
}

int mockup(const std::string& tree, const std::string& out, const std::string& request) {
    // "scene@x,y,w,h" zooms into a part of the screen (picture coordinates, y down), three times larger
    std::string scene = request.substr(0, request.find('@'));
    double zx = 0, zy = 0, zw = 0, zh = 0;
    // All four numbers are needed once there is an @. The check comes before any surface is made,
    // and a request without @ leaves the sizes at 0, which means no zoom.
    if (request.find('@') != std::string::npos &&
        std::sscanf(request.c_str() + request.find('@') + 1, "%lf,%lf,%lf,%lf", &zx, &zy, &zw, &zh) != 4)
        throw std::runtime_error("zoom as scene@x,y,w,h");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(layout::screenW), int(layout::screenH));
    cairo_t* cr = cairo_create(s);
    {
        Stage st(tree, cr);
        // A number may follow the name: floor7 calls floorScene with 7, plain floor with 1, and
        // plain select opens screen 0. Text that does not begin with a number makes stoi throw.
        if (scene.starts_with("floor"))
            floorScene(st, scene.size() > 5 ? std::stoi(scene.substr(5)) : 1);
        else if (scene.starts_with("orders"))
            ordersScene(st, scene == "orders2" ? 2 : 1);
        else if (scene == "store")
            storeScene(st);
        else if (scene == "time")
            timeScene(st);
        else if (scene == "menu")
            menuScene(st);
        else if (scene.starts_with("select"))
            selectScene(st, scene.size() > 6 ? std::stoi(scene.substr(6)) : 0);
        else if (scene == "result")
            resultScene(st);
        else if (scene == "loading")
            loadingScene(st);
        else if (scene == "privacy")
            privacyScene(st);
        else
            throw std::runtime_error("unknown scene " + scene);
    }
    cairo_destroy(cr);
    // The zoom is cut from the finished picture, after its context is gone. A width or height of 0
    // or less keeps the full screen.
    if (zw > 0 && zh > 0) {
        cairo_surface_t* z = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(zw * 3), int(zh * 3));
        cairo_t* zc = cairo_create(z);
        cairo_scale(zc, 3, 3);
        // The offset is in units before scaling: 100,50,200,100 gives a 600 x 300 picture whose
        // top left corner shows the pixel at (100, 50).
        cairo_set_source_surface(zc, s, -zx, -zy);
        // Nearest keeps each pixel as a sharp 3 x 3 block, so the true pixels can be judged
        // without smoothing.
        cairo_pattern_set_filter(cairo_get_source(zc), CAIRO_FILTER_NEAREST);
        cairo_paint(zc);
        cairo_destroy(zc);
        cairo_surface_destroy(s);
        // The zoomed surface takes the place of the full one, so that writing and releasing below
        // are the same in both cases.
        s = z;
    }
    writePng(s, out);
    cairo_surface_destroy(s);
    std::printf("assetgen: mock-up of %s in %s\n", scene.c_str(), out.c_str());
    return 0;
}

} // namespace assetgen
