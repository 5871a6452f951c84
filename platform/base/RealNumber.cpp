// Real numbers as text: the shortest round trip found by printf's correctly rounded digits, laid
// out as plain or exponent form; reading through strtod with the shapes it must not accept refused.
#include "base/RealNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pf {
namespace {

double readBack(const char* text, double) { return std::strtod(text, nullptr); }
float readBack(const char* text, float) { return std::strtof(text, nullptr); }

template<class Real>
char* writeShortestReal(char* out, Real value) {
    constexpr int kMostDigits = sizeof(Real) == sizeof(float) ? 9 : 17;
    char* at = out;
    if (value == 0) {
        if (std::signbit(double(value))) *at++ = '-';
        *at++ = '0';
        return at;
    }
    // The fewest significant digits that read back as the same number: "d.ddde+XX".
    char scientific[kShortestRealSize];
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        if (readBack(scientific, value) == value) break;
    }
    const char* text = scientific;
    const bool negative = *text == '-';
    if (negative) ++text;
    char mantissa[kShortestRealSize];
    int count = 0;
    for (; *text != 'e'; ++text)
        if (*text != '.') mantissa[count++] = *text;
    while (count > 1 && mantissa[count - 1] == '0') --count;
    const int exponent = std::atoi(text + 1);

    // Plain form: the digits with the point (and zeros) where the exponent puts them.
    std::string plain;
    if (exponent >= count - 1) {
        // A whole number: every digit of its exact value, as printf's plain form writes it.
        char whole[400];
        int length = std::snprintf(whole, sizeof whole, "%.0f", double(value));
        plain.assign(whole + (negative ? 1 : 0), whole + length);
    } else if (exponent >= 0) {
        plain.assign(mantissa, size_t(exponent + 1))
            .append(".")
            .append(mantissa + exponent + 1, size_t(count - exponent - 1));
    } else {
        plain.assign("0.").append(size_t(-exponent - 1), '0').append(mantissa, size_t(count));
    }
    // Exponent form: one digit before the point, at least two exponent digits with their sign.
    char exponentForm[kShortestRealSize];
    int length = 0;
    exponentForm[length++] = mantissa[0];
    if (count > 1) {
        exponentForm[length++] = '.';
        std::memcpy(exponentForm + length, mantissa + 1, size_t(count - 1));
        length += count - 1;
    }
    length += std::snprintf(exponentForm + length, sizeof exponentForm - size_t(length), "e%c%02d",
                            exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);

    if (negative) *at++ = '-';
    if (int(plain.size()) <= length) {
        std::memcpy(at, plain.data(), plain.size());
        return at + plain.size();
    }
    std::memcpy(at, exponentForm, size_t(length));
    return at + length;
}

// A decimal number's shape: [-]digits[.digits][(e|E)[+|-]digits], with a digit before or after the point.
bool isDecimal(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

template<class Real>
bool readRealNumber(std::string_view text, Real& out) {
    if (!isDecimal(text) || text.size() >= 64) return false;
    char copy[64];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    errno = 0;
    Real value = readBack(copy, Real{});
    // Too large, or too small to be anything but zero; a tiny (subnormal) number is still read.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

} // namespace

char* writeShortest(char* out, double value) { return writeShortestReal(out, value); }
char* writeShortest(char* out, float value) { return writeShortestReal(out, value); }
bool readReal(std::string_view text, double& out) { return readRealNumber(text, out); }
bool readReal(std::string_view text, float& out) { return readRealNumber(text, out); }

} // namespace pf
