// The progress copy's two forms: the checked text file, and the transfer code with its check digit.
#include "levels/ProgressFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "levels/SavedProgress.h"

namespace {

constexpr const char* HEADER = "Scoopalo progress ";
constexpr const char* CHECK = "check ";
constexpr int ITEM_COUNT = 24;
constexpr int HIGHEST_LEVEL_VALUE = 46; // after winning level 45
constexpr size_t MAX_KEY_BYTES = 64;

// Crockford's letters and digits: no I, L, O or U, so what is read aloud is typed right.
constexpr const char* CODE_ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int CODE_VERSION = 1;
constexpr int CODE_CHARACTERS = 16; // 15 of payload, one check digit
constexpr int LEVEL_ABSENT = 63;
constexpr uint64_t COINS_ABSENT = 0xFFFFFFFFull;

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

bool plainKey(const std::string& key) {
    if (key.empty() || key.size() > MAX_KEY_BYTES) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Text values keep to printable ASCII in the file: every other byte, and '%', as %XX.
std::string encodeText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out.empty() ? "%" : out; // "%" alone: the empty text
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decodeText(const std::string& encoded, std::string& out) {
    out.clear();
    if (encoded == "%") return true;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size() || hexDigit(encoded[i + 1]) < 0 || hexDigit(encoded[i + 2]) < 0) return false;
        out += char(hexDigit(encoded[i + 1]) * 16 + hexDigit(encoded[i + 2]));
        i += 2;
    }
    return true;
}

bool wholeNumber(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 20) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size() && text[0] != '+' && text[0] != ' ';
}

bool realNumber(const std::string& text, double& out) {
    if (text.empty() || text.size() > 40 || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::string realText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// An item number 1..24 from "btnStoreN", or 0.
int itemOf(const std::string& key) {
    const std::string prefix = "btnStore";
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || key.size() > prefix.size() + 2) return 0;
    if (key[prefix.size()] == '0') return 0;
    int item = 0;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        item = item * 10 + (key[i] - '0');
    }
    return item >= 1 && item <= ITEM_COUNT ? item : 0;
}

const SavedValue* find(const std::vector<SavedValue>& values, const std::string& key) {
    for (const SavedValue& v : values)
        if (v.key == key) return &v;
    return nullptr;
}

bool isNumber(const SavedValue& v, double& number) {
    if (const long long* whole = std::get_if<long long>(&v.value)) {
        number = double(*whole);
        return true;
    }
    if (const double* real = std::get_if<double>(&v.value)) {
        number = *real;
        return true;
    }
    return false;
}

// Why a value of one of the game's keys cannot be progress; empty when it can.
std::string badGameValue(const SavedValue& v) {
    double number = 0;
    const bool numeric = isNumber(v, number);
    if (v.key == UNLOCKED_LEVEL_KEY) {
        if (!numeric || number != std::floor(number) || number < 0 || number > HIGHEST_LEVEL_VALUE)
            return "its level is not one of the game's";
    } else if (v.key == TOTAL_COIN_KEY) {
        if (!numeric || number != std::floor(number) || number < 0 || number > INT_MAX)
            return "its coin total is not a number of coins the game can hold";
    } else if (!numeric) {
        return "its " + v.key + " is not a number";
    }
    return {};
}

// The game's values of `values` checked and kept; false with why when one cannot be progress.
bool keepGameValues(const std::vector<SavedValue>& values, ProgressCopy& out, std::string& error) {
    for (const SavedValue& v : values) {
        if (!isProgressKey(v.key)) {
            out.leftOut.push_back(v.key);
            continue;
        }
        std::string why = badGameValue(v);
        if (!why.empty()) {
            error = "this progress copy cannot be loaded: " + why + "; nothing changed";
            return false;
        }
        out.values.push_back(v);
    }
    std::sort(out.values.begin(), out.values.end(),
              [](const SavedValue& a, const SavedValue& b) { return a.key < b.key; });
    return true;
}

// The code's 75 payload bits, most significant first.
struct Bits {
    std::array<bool, 80> bit{};
    int size = 0;
    void put(uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bit[size_t(size++)] = (value >> i) & 1u;
    }
    uint64_t take(int& at, int count) const {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 1) | uint64_t(bit[size_t(at++)]);
        return value;
    }
};

// The payload's own check: ten bits of a CRC over its fields, so an edited code is caught even
// when its check digit was made to fit.
uint64_t payloadCheck(uint64_t version, uint64_t level, uint64_t coins, uint64_t items) {
    std::string bytes;
    for (uint64_t field : {version, level, coins, items})
        for (int shift = 56; shift >= 0; shift -= 8) bytes += char((field >> shift) & 0xff);
    return crc32(bytes) & 0x3ff;
}

// The check digit: Luhn's algorithm over the code's 32 symbols, which catches every mistyped
// symbol and every swap of two neighbours.
int checkDigit(const std::vector<int>& symbols) {
    int sum = 0;
    bool twice = true;
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it, twice = !twice) {
        int value = *it * (twice ? 2 : 1);
        sum += value / 32 + value % 32;
    }
    return (32 - sum % 32) % 32;
}

int symbolOf(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    for (int i = 0; i < 32; ++i)
        if (CODE_ALPHABET[i] == c) return i;
    return -1;
}

} // namespace

bool isProgressKey(const std::string& key) {
    return key == UNLOCKED_LEVEL_KEY || key == TOTAL_COIN_KEY || itemOf(key) != 0;
}

int ProgressCopy::unlockedLevel() const {
    const SavedValue* v = find(values, UNLOCKED_LEVEL_KEY);
    double number = 0;
    return v && isNumber(*v, number) ? int(number) : 0;
}

int ProgressCopy::coins() const {
    const SavedValue* v = find(values, TOTAL_COIN_KEY);
    double number = 0;
    return v && isNumber(*v, number) ? int(number) : 0;
}

int ProgressCopy::items() const {
    int count = 0;
    double number = 0;
    for (const SavedValue& v : values)
        if (itemOf(v.key) && isNumber(v, number) && number != 0) ++count;
    return count;
}

std::string ProgressCopy::summary() const {
    const int c = coins();
    return "level " + std::to_string(std::max(1, unlockedLevel())) + ", " + std::to_string(c) +
           (c == 1 ? " coin, " : " coins, ") + std::to_string(items()) + " of " + std::to_string(ITEM_COUNT) +
           " store items";
}

std::string writeProgressFile(const std::vector<SavedValue>& values) {
    std::string text = std::string(HEADER) + std::to_string(PROGRESS_FORMAT_MAJOR) + "." +
                       std::to_string(PROGRESS_FORMAT_MINOR) + "\n";
    std::vector<SavedValue> sorted = values;
    std::sort(sorted.begin(), sorted.end(), [](const SavedValue& a, const SavedValue& b) { return a.key < b.key; });
    for (const SavedValue& v : sorted) {
        if (!plainKey(v.key)) continue;
        if (const long long* whole = std::get_if<long long>(&v.value))
            text += "i " + v.key + " " + std::to_string(*whole) + "\n";
        else if (const double* real = std::get_if<double>(&v.value))
            text += std::isfinite(*real) ? "r " + v.key + " " + realText(*real) + "\n" : "";
        else
            text += "t " + v.key + " " + encodeText(std::get<std::string>(v.value)) + "\n";
    }
    return text + CHECK + hex8(crc32(text)) + "\n";
}

bool readProgressFile(const std::string& bytes, ProgressCopy& out, std::string& error) {
    out = ProgressCopy{};
    if (bytes.size() > PROGRESS_FILE_MAX_BYTES) {
        error = "this file is too big to be a Scoopalo progress copy (" + std::to_string(bytes.size()) +
                " bytes; a copy is at most 64 KB); nothing changed";
        return false;
    }
    if (bytes.rfind(HEADER, 0) != 0) {
        error = "this is not a Scoopalo progress copy; nothing changed";
        return false;
    }
    // The last line is the check of everything before it.
    const size_t checkAt = bytes.rfind(std::string("\n") + CHECK);
    const size_t checkLength = std::string(CHECK).size() + 8 + 1;
    if (checkAt == std::string::npos || bytes.size() != checkAt + 1 + checkLength || bytes.back() != '\n') {
        error = "this progress copy is cut short or damaged (its check line is missing); nothing changed";
        return false;
    }
    const std::string body = bytes.substr(0, checkAt + 1);
    if (bytes.substr(checkAt + 1 + std::string(CHECK).size(), 8) != hex8(crc32(body))) {
        error = "this progress copy is damaged (its check does not match what it holds); nothing changed";
        return false;
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at < body.size();) {
        const size_t end = body.find('\n', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    // "Scoopalo progress MAJOR.MINOR"
    const std::string version = lines[0].substr(std::string(HEADER).size());
    const size_t dot = version.find('.');
    long long major = 0, minor = 0;
    if (dot == std::string::npos || !wholeNumber(version.substr(0, dot), major) ||
        !wholeNumber(version.substr(dot + 1), minor) || major < 1 || minor < 0) {
        error = "this progress copy has a version (" + version.substr(0, 20) + ") no Scoopalo writes; nothing changed";
        return false;
    }
    if (major != PROGRESS_FORMAT_MAJOR) {
        error = "this progress copy was made in format " + version + ", which this version of Scoopalo cannot read " +
                "(it reads format " + std::to_string(PROGRESS_FORMAT_MAJOR) + ".x); nothing changed";
        return false;
    }
    std::vector<SavedValue> values;
    std::map<std::string, bool> seen;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const size_t space = line.find(' ', 2);
        bool fine = line.size() > 4 && line[1] == ' ' && space != std::string::npos;
        SavedValue v;
        if (fine) {
            v.key = line.substr(2, space - 2);
            const std::string value = line.substr(space + 1);
            fine = plainKey(v.key) && seen.emplace(v.key, true).second;
            long long whole = 0;
            double real = 0;
            std::string text;
            if (fine && line[0] == 'i' && wholeNumber(value, whole))
                v.value = whole;
            else if (fine && line[0] == 'r' && realNumber(value, real))
                v.value = real;
            else if (fine && line[0] == 't' && decodeText(value, text))
                v.value = text;
            else if (fine && minor > PROGRESS_FORMAT_MINOR && line[0] >= 'a' && line[0] <= 'z')
                continue; // a kind of value a newer version writes: not one of ours
            else
                fine = false;
        }
        if (!fine) {
            error =
                "this progress copy is damaged (line " + std::to_string(n + 1) + " cannot be read); nothing changed";
            return false;
        }
        values.push_back(std::move(v));
    }
    out.newer = minor > PROGRESS_FORMAT_MINOR;
    return keepGameValues(values, out, error);
}

std::string progressCode(const std::vector<SavedValue>& values) {
    double number = 0;
    uint64_t level = LEVEL_ABSENT, coins = COINS_ABSENT, items = 0;
    if (const SavedValue* v = find(values, UNLOCKED_LEVEL_KEY); v && isNumber(*v, number))
        level = uint64_t(std::clamp(number, 0.0, double(HIGHEST_LEVEL_VALUE)));
    if (const SavedValue* v = find(values, TOTAL_COIN_KEY); v && isNumber(*v, number))
        coins = uint64_t(std::clamp(number, 0.0, double(INT_MAX)));
    for (const SavedValue& v : values)
        if (int item = itemOf(v.key); item && isNumber(v, number) && number != 0) items |= 1ull << (item - 1);
    Bits bits;
    bits.put(CODE_VERSION, 3);
    bits.put(level, 6);
    bits.put(coins, 32);
    bits.put(items, 24);
    bits.put(payloadCheck(CODE_VERSION, level, coins, items), 10);
    std::vector<int> symbols;
    for (int at = 0; at < bits.size;) symbols.push_back(int(bits.take(at, 5)));
    symbols.push_back(checkDigit(symbols));
    std::string code;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i && i % 4 == 0) code += '-';
        code += CODE_ALPHABET[symbols[i]];
    }
    return code;
}

bool readProgressCode(const std::string& typed, ProgressCopy& out, std::string& error) {
    out = ProgressCopy{};
    std::vector<int> symbols;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\r' || c == '\n') continue;
        const int symbol = symbolOf(c);
        if (symbol < 0 || symbols.size() >= size_t(CODE_CHARACTERS) + 1) {
            error = "this is not a Scoopalo transfer code (it has " +
                    std::string(symbol < 0 ? "a character that is neither a letter nor a digit of a code"
                                           : "too many characters") +
                    "); nothing changed";
            return false;
        }
        symbols.push_back(symbol);
    }
    if (symbols.size() != size_t(CODE_CHARACTERS)) {
        error = "a transfer code has " + std::to_string(CODE_CHARACTERS) + " letters and digits, this one " +
                std::to_string(symbols.size()) + "; nothing changed";
        return false;
    }
    const int given = symbols.back();
    symbols.pop_back();
    if (checkDigit(symbols) != given) {
        error = "this transfer code is mistyped (its check digit does not match); nothing changed";
        return false;
    }
    Bits bits;
    for (int symbol : symbols) bits.put(uint64_t(symbol), 5);
    int at = 0;
    const uint64_t version = bits.take(at, 3), level = bits.take(at, 6), coins = bits.take(at, 32);
    const uint64_t items = bits.take(at, 24), check = bits.take(at, 10);
    if (check != payloadCheck(version, level, coins, items)) {
        error = "this transfer code is not one the game gave (it has been changed); nothing changed";
        return false;
    }
    if (version != CODE_VERSION) {
        error = "this transfer code was made by a newer version of Scoopalo, which this one cannot read; "
                "nothing changed";
        return false;
    }
    std::vector<SavedValue> values;
    if (level != LEVEL_ABSENT) values.push_back({UNLOCKED_LEVEL_KEY, (long long)level});
    if (coins != COINS_ABSENT) values.push_back({TOTAL_COIN_KEY, (long long)coins});
    for (int item = 1; item <= ITEM_COUNT; ++item)
        if (items & (1ull << (item - 1))) values.push_back({storeItemKey(item), 1.0});
    return keepGameValues(values, out, error);
}
