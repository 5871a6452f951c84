// Real numbers as text, written and read the same way by every compiler the game builds with.
#pragma once
#include <string_view>

namespace pf {

// Room enough for any finite double or float written by writeShortest.
constexpr int kShortestRealSize = 32;

// Writes the shortest text that reads back as exactly `value` (a float as the float reads:
// 26.529907), in plain or exponent form, whichever is shorter (plain on a tie): "0.5", "100",
// "1e+22", "-2.5e-07". `value` must be finite; `out` holds kShortestRealSize characters. Returns
// the end of the text.
char* writeShortest(char* out, double value);
char* writeShortest(char* out, float value);

// Reads a whole decimal number ("-12", "0.25", "1e-3"): no leading space or '+', no hexadecimal,
// nothing after it. False when the text is anything else or out of the type's range.
bool readReal(std::string_view text, double& out);
bool readReal(std::string_view text, float& out);

} // namespace pf
