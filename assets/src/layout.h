// Where the game puts things on the shop floor (design points, origin lower left): the art is sized from these.
#pragma once

namespace assetgen::layout {

struct Pt {
    double x = 0, y = 0;
};

constexpr double screenW = 960, screenH = 640;

// Scoop tubs 1..12 (three rows of four, tubs 1-4 lowest).
constexpr Pt tubs[12] = {{43.8715, 116.8079}, {128.2398, 116.8079}, {210.9207, 115.8096}, {294.4453, 116.8079},
                         {54.8393, 189.6881}, {138.3638, 185.6946}, {222.7322, 186.6930}, {307.1005, 186.6930},
                         {66.6509, 256.5781}, {152.7066, 256.5781}, {234.5438, 256.5781}, {318.0684, 256.5781}};
constexpr Pt tubLock = {36.2784, 29.9507};

// Cone places 1..4 and the lock signs of places 2..4.
constexpr Pt places[4] = {{414.4367, 164.7488}, {514.8350, 165.7472}, {612.7022, 163.7505}, {716.4752, 166.7456}};
constexpr Pt placeLocks[3] = {{521.5845, 195.6979}, {622.8264, 197.6946}, {722.3810, 197.6946}};
constexpr double trayY = 158.26596;

// Topping table spots 1..6 (three rows of two).
constexpr Pt spots[6] = {{833.1841, 115.8144}, {915.8651, 114.8161}, {821.3726, 184.7011},
                         {904.8973, 185.6995}, {809.5613, 254.5796}, {893.9297, 254.5862}};

// Buttons on the counter front (table 2 and table 3 both start at the screen's origin).
constexpr Pt coneButtons[3] = {{277.5718, 47.9212}, {367.0020, 45.9245}, {457.2761, 49.9180}};
constexpr Pt familyButtons[5] = {
    {704.9442, 66.8949}, {828.1219, 66.8949}, {643.3555, 23.9655}, {768.2203, 24.9639}, {893.0855, 23.9655}};
constexpr Pt familyIcon = {551.3938, 16.9769};

// Items on a cone, in the cone picture's own coordinates.
constexpr Pt scoopOnCone = {42.779358, 122.83092};
constexpr Pt sauceTopOnCone = {46.154175, 160.33093}; // anchor (0.5, 1): the sauce hangs from here
constexpr Pt fruitOnCone = {44.466797, 166.75868};
constexpr Pt jellyOnCone = {52.059814, 129.81941};
constexpr Pt sprinklesOnCone = {42.779358, 122.83092};
constexpr Pt waferOnCone = {33.49884, 152.7816};
constexpr Pt cone3Overlay = {41.561096, 59.93927};
constexpr double orderConeX = 61;

// Dustbin and its lid.
constexpr Pt dustBin = {50.246231, 6.9933929};
constexpr Pt dustBinCap = {50.49655, 93.86209};

// Top bar children, in the bar's coordinates.
constexpr Pt clock = {242.08145, 35.45233};
constexpr Pt timeBar = {261.32974, 30.462128}; // anchor (0, 0.5)
constexpr Pt numOfCustomerLabel = {590.3661, 30.462128};
constexpr Pt servedLabel = {553.24414, 30.462097};
constexpr Pt coinLabel = {700.04504, 30.462067};
constexpr Pt timeButton = {898.7559, 31.460419};

// Counter slots of the customers (stop x).
constexpr double slots[3] = {114.61676, 420.87357, 731.349};

// The ten customer looks: body y, eyes rest, sad face, eyelids, order bubble (body picture coordinates).
struct Look {
    double bodyY = 0;
    Pt eyes, sad, lids, bubble;
    double maxGlance = 0; // how far the pupils travel from rest
};
constexpr Look looks[10] = {
    {373.40228, {65.80725, 223.63223}, {65.80722, 185.69455}, {65.80728, 223.6322}, {188.86273, 239}, 2.7},
    {349.44168, {91.11771, 275.54688}, {92.805084, 247.59277}, {91.11777, 275.54684}, {210.79858, 293}, 2.7},
    {343.4515, {75.93143, 339.4418}, {75.93146, 297.5107}, {77.618835, 337.44507}, {198.98718, 325}, 4.0},
    {389.376, {74.24408, 201.6684}, {69.18201, 165.72745}, {74.24411, 201.6684}, {202.36188, 211}, 4.0},
    {325.4811, {89.43033, 373.38596}, {92.805145, 339.44174}, {87.74307, 373.38596}, {209.11115, 353}, 3.9},
    {339.45807, {65.80725, 279.54028}, {60.74524, 245.59619}, {67.49469, 281.53702}, {187.17529, 291}, 5.1},
    {373.40228, {65.80725, 223.63222}, {65.80734, 185.6947}, {65.80731, 223.63226}, {182.11316, 239}, 2.0},
    {319.49094, {89.43042, 381.37277}, {91.11786, 345.43204}, {89.43039, 379.37616}, {205.73614, 367}, 5.5},
    {323.4844, {82.68094, 319.4746}, {80.99365, 287.52728}, {82.68091, 321.47134}, {200.67401, 329}, 5.4},
    {319.49097, {91.11774, 379.3761}, {91.11783, 345.4321}, {91.11777, 381.37283}, {204.04877, 367}, 3.8},
};

// Sizes the art settles on (pictures' pixel sizes), shared where one picture's size fixes another's place.
constexpr int coneW = 86, coneH = 124;
constexpr int scoopW = 84, scoopH = 74;
constexpr int tubW = 74, tubH = 60;
constexpr int bubbleW = 128, bubbleH = 214;
constexpr int topBarH = 64;
constexpr int counterTop = 300; // the back edge of the counter on screen

} // namespace assetgen::layout
