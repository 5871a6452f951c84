// A small reader for XML property lists (atlases, particle definitions): a tree of typed values.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace pf::plist {

struct Value {
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };
    Type type = Type::None;
    std::string text;              // strings, data (base64 text), dates; numbers as written
    double number = 0;             // integers, reals, bools (0 or 1)
    std::vector<std::string> keys; // dictionaries: keys[i] names values[i]
    std::vector<Value> values;     // dictionary values or array elements

    bool isDict() const { return type == Type::Dict; }
    // The value under key in a dictionary, or null.
    const Value* find(const std::string& key) const;
    // A number from a number, a bool, or a string holding a number; fallback otherwise.
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // The value under key as a number (fallback when absent or not a number).
    double numberAt(const std::string& key, double fallback = 0) const;
    std::string stringAt(const std::string& key) const;
};

// Parses a whole property-list document; false with a reason when it is malformed.
bool parse(const std::string& xml, Value& root, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}" strings; false when they do not hold enough numbers.
bool parseVec2(const std::string& s, Vec2& out);
bool parseSize(const std::string& s, Size& out);
bool parseRect(const std::string& s, Rect& out);

// Base64 text (whitespace ignored) to bytes; false on a character outside the alphabet.
bool decodeBase64(const std::string& text, std::string& out);

} // namespace pf::plist
