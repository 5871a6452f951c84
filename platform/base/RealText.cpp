// The shortest round-trip text of a real number, found with the C library's exact printf and strtod
// rather than std::to_chars, which the web build's C++ library does not have for reals.
#include "base/RealText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(_WIN32)
#include <charconv>
#endif

namespace pf {
namespace {

// The C library's reading; on Windows, a decimal number it read is read again by std::from_chars,
// which rounds correctly (the span, its end and errno stay the C library's).
template<class Real>
Real readReal(const char* text, char** end, Real (*read)(const char*, char**)) {
    char* stop = nullptr;
#if defined(_WIN32)
    const int before = errno;
    errno = 0;
#endif
    Real value = read(text, &stop);
    if (end) *end = stop;
#if defined(_WIN32)
    if (errno == ERANGE) return value;
    errno = before;
    const char* begin = text;
    while (begin < stop && std::strchr(" \t\n\v\f\r", *begin)) ++begin;
    if (begin < stop && *begin == '+') ++begin;
    for (const char* c = begin; c < stop; ++c)
        if (std::strchr("xXiInN", *c)) return value; // hexadecimal digits, infinity, not-a-number
    Real exact{};
    const auto [read_to, ec] = std::from_chars(begin, stop, exact, std::chars_format::general);
    if (ec == std::errc() && read_to == stop) value = exact;
#endif
    return value;
}

float strtofOf(const char* text, char** end) { return std::strtof(text, end); }
double strtodOf(const char* text, char** end) { return std::strtod(text, end); }

} // namespace

double readDouble(const char* text, char** end) { return readReal<double>(text, end, strtodOf); }
float readFloat(const char* text, char** end) { return readReal<float>(text, end, strtofOf); }

namespace {

float readBack(const char* text, float) { return readFloat(text); }
double readBack(const char* text, double) { return readDouble(text); }

// A positive value's significant digits and decimal exponent: value ~ d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;

    std::string scientific() const {
        std::string s = digits.substr(0, 1);
        if (digits.size() > 1) s += '.' + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return s + e;
    }
};

// `digits` (as a whole number) with one added or taken away, keeping its length; empty when it cannot.
std::string neighbour(const std::string& digits, int step) {
    const uint64_t n = std::strtoull(digits.c_str(), nullptr, 10) + uint64_t(int64_t(step));
    std::string s = std::to_string(n);
    return s.size() == digits.size() ? s : std::string();
}

template<class Real>
bool readsBackAs(const std::string& digits, int exponent, Real value) {
    const std::string text = digits + "e" + std::to_string(exponent - int(digits.size()) + 1);
    return readBack(text.c_str(), value) == value;
}

// The `precision` significant digits nearest to `value` that read back as it, if there are any.
template<class Real>
bool digitsThatReadBack(Real value, int precision, Decimal& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value)); // rounded exactly
    d.digits = text[0];
    if (precision > 1) d.digits.append(text + 2, size_t(precision - 1));
    d.exponent = std::atoi(std::strchr(text, 'e') + 1);
    const Real read = readBack(text, value);
    if (read == value) return true;
    // Beside a power of two the values are spaced closer on one side, so the nearest digits can miss
    // while the next ones towards the value still read back.
    const std::string other = neighbour(d.digits, read < value ? 1 : -1);
    if (other.empty() || !readsBackAs(other, d.exponent, value)) return false;
    d.digits = other;
    return true;
}

// The fewest significant digits that read back as `value` (positive, finite); of equally short ones,
// the nearest. Digits that read back stay so with more of them, so the count is found by halving.
template<class Real>
Decimal shortestDigits(Real value, int mostDigits) {
    Decimal best, probe;
    int low = 1, high = mostDigits; // `mostDigits` always read back
    while (low < high) {
        const int middle = (low + high) / 2;
        if (digitsThatReadBack(value, middle, probe)) {
            high = middle;
            best = probe;
        } else {
            low = middle + 1;
        }
    }
    if (best.digits.empty()) digitsThatReadBack(value, mostDigits, best);
    while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
    return best;
}

// Whole numbers up to `exactWhole` (every whole number below it has its own value), as most of a
// scene's positions, scales and sizes are: their digits without the trailing zeros are the shortest.
template<class Real>
bool wholeDigits(Real value, Real exactWhole, Decimal& d) {
    if (value >= exactWhole || value != std::floor(value)) return false;
    d.digits = std::to_string(uint64_t(value));
    d.exponent = int(d.digits.size()) - 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return true;
}

template<class Real>
void append(std::string& out, Real value, int mostDigits, Real exactWhole) {
    if (std::signbit(value)) out += '-';
    value = std::fabs(value);
    if (value == 0) {
        out += '0';
        return;
    }
    Decimal d;
    if (!wholeDigits(value, exactWhole, d)) d = shortestDigits(value, mostDigits);
    const int count = int(d.digits.size());
    std::string plain;
    if (d.exponent >= count - 1) {
        // A whole number: its exact digits, the nearest text of that length.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", double(value));
        plain = text;
    } else if (d.exponent >= 0) {
        plain = d.digits.substr(0, size_t(d.exponent + 1)) + '.' + d.digits.substr(size_t(d.exponent + 1));
    } else {
        plain = "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    }
    const std::string scientific = d.scientific();
    out += plain.size() <= scientific.size() ? plain : scientific;
}

} // namespace

void appendShortest(std::string& out, float value) { append(out, value, 9, 16777216.0f); }
void appendShortest(std::string& out, double value) { append(out, value, 17, 9007199254740992.0); }

} // namespace pf
