// Real numbers as the shortest text that reads back as the same value: a float as the float reads
// (26.529907, not 26.5299072265625), a double as the double reads.
#pragma once
#include <string>

namespace pf {

// Appends the finite `value` in the fewest characters that read back exactly (plain digits, or
// digits and an exponent when that is shorter: 0.25, 480, 1e-05, 1.5e+20); -0 keeps its sign.
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

// Reads a real number exactly as the C library's strtod and strtof do (white space, sign, decimal or
// hexadecimal digits, infinity and not-a-number; errno is ERANGE out of range; `end`, when given,
// is set past what was read), correctly rounded on every system: the Windows C library misreads some
// decimal values beside a power of two, so there the digits are read again with std::from_chars.
double readDouble(const char* text, char** end = nullptr);
float readFloat(const char* text, char** end = nullptr);

} // namespace pf
