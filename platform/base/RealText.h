// Real numbers as the shortest text that reads back as the same value: a float as the float reads
// (26.529907, not 26.5299072265625), a double as the double reads.
#pragma once
#include <string>

namespace pf {

// Appends the finite `value` in the fewest characters that read back exactly (plain digits, or
// digits and an exponent when that is shorter: 0.25, 480, 1e-05, 1.5e+20); -0 keeps its sign.
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

} // namespace pf
