// Reading XML property lists into a value tree, and the "{x,y}" strings they hold.
#include "scene/PropertyList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "base/RealText.h"

namespace pf::plist {
namespace {

// Accepts the text only when it is one number from end to end, apart from surrounding whitespace:
// " 12 " gives 12, while "12px" and blank text fail. out is written only on success.
bool parseNumberText(const std::string& text, double& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    // The range check below reads errno, so a value left by an earlier call must not be mistaken
    // for this one's.
    errno = 0;
    double v = readDouble(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end) return false;
    out = v;
    return true;
}

// Fills out from one element, calling itself for dictionary values and array elements. Children
// are appended, so out must start empty; after a failure it may hold part of the tree, and error
// gives the reason.
bool readValue(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    // Bounds the recursion: the top value has depth 0, so a value at depth 64 is still read and
    // one at 65 fails the whole parse.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    const std::string name = node.name();
    if (name == "dict") {
        out.type = Value::Type::Dict;
        pugi::xml_node child = node.first_child();
        while (child) {
            if (child.type() != pugi::node_element) {
                child = child.next_sibling();
                continue;
            }
            // Elements must alternate between key and value, so two values in a row are an error
            // rather than being paired with the wrong key.
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("<") + child.name() + "> where a <key> was expected";
                return false;
            }
            std::string key = child.child_value();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = "key \"" + key + "\" has no value";
                return false;
            }
            Value v;
            if (!readValue(valueNode, v, error, depth + 1)) return false;
            // Both lists grow together, and only after the value has been read, which keeps
            // keys[i] matched to values[i]. A repeated key is stored again.
            out.keys.push_back(std::move(key));
            out.values.push_back(std::move(v));
            child = valueNode.next_sibling();
        }
        return true;
    }
    if (name == "array") {
        out.type = Value::Type::Array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!readValue(child, v, error, depth + 1)) return false;
            out.values.push_back(std::move(v));
        }
        return true;
    }
    if (name == "string" || name == "data" || name == "date") {
        out.type = name == "string" ? Value::Type::String : name == "data" ? Value::Type::Data : Value::Type::Date;
        out.text = node.child_value();
        return true;
    }
    if (name == "integer" || name == "real") {
        out.type = name == "integer" ? Value::Type::Integer : Value::Type::Real;
        out.text = node.child_value();
        // An empty or malformed number fails the whole document instead of counting as 0.
        if (!parseNumberText(out.text, out.number)) {
            error = "<" + name + "> holds \"" + out.text + "\", not a number";
            return false;
        }
        return true;
    }
    if (name == "true" || name == "false") {
        out.type = Value::Type::Bool;
        out.number = name == "true" ? 1 : 0;
        return true;
    }
    error = "unknown element <" + name + ">";
    return false;
}

// Every number in s, in order (for "{{x,y},{w,h}}").
int scanNumbers(const std::string& s, float* out, int max) {
    int count = 0;
    const char* p = s.c_str();
    // Stopping at max keeps writes inside the caller's array; further numbers are ignored.
    // "{{2,3},{10,20}}" with max 4 gives 2, 3, 10, 20.
    while (*p && count < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = readFloat(p, &end);
            // A lone sign or dot starts no number; stepping over it keeps the loop moving.
            if (end == p) {
                ++p;
                continue;
            }
            out[count++] = v;
            p = end;
        } else {
            ++p;
        }
    }
    return count;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

// Searches in document order, so the first of several equal keys wins. The pointer refers into
// values and is invalidated when that list reallocates or the Value is destroyed.
const Value* Value::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &values[i];
    return nullptr;
}

double Value::asNumber(double fallback) const {
    switch (type) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool: return number;
    case Type::String: {
        double v;
        return parseNumberText(text, v) ? v : fallback;
    }
    default: return fallback;
    }
}

bool Value::asBool(bool fallback) const {
    // These words match by exact case. Other strings go through asNumber, so "0" is false, "2" is
    // true, and "yes" gives the fallback.
    if (type == Type::String) {
        if (text == "true" || text == "YES") return true;
        if (text == "false" || text == "NO") return false;
    }
    return asNumber(fallback ? 1 : 0) != 0;
}

double Value::numberAt(const std::string& key, double fallback) const {
    const Value* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

std::string Value::stringAt(const std::string& key) const {
    const Value* v = find(key);
    // A number or bool under the key yields an empty string, just as an absent key does.
    return v && (v->type == Type::String || v->type == Type::Data) ? v->text : std::string();
}

bool parse(const std::string& xml, Value& root, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return false;
    }
    pugi::xml_node plistNode = doc.document_element();
    if (std::strcmp(plistNode.name(), "plist") != 0) {
        error = "the document is not a <plist>";
        return false;
    }
    pugi::xml_node top = plistNode.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        error = "the <plist> is empty";
        return false;
    }
    // readValue appends to what it is given, so any earlier contents must be cleared first. The
    // failures above leave root untouched.
    root = Value();
    return readValue(top, root, error, 0);
}

bool parseVec2(const std::string& s, Vec2& out) {
    float n[2];
    // Further numbers are ignored, so "{1,2,3}" gives (1, 2); with fewer than two, out keeps its
    // value.
    if (scanNumbers(s, n, 2) != 2) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool parseSize(const std::string& s, Size& out) {
    float n[2];
    if (scanNumbers(s, n, 2) != 2) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool parseRect(const std::string& s, Rect& out) {
    float n[4];
    if (scanNumbers(s, n, 4) != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Collects six bits per character and emits a byte whenever eight are waiting. On failure out
// keeps the bytes decoded so far.
bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int digit = base64Digit(c);
        // Once a '=' has been seen, only whitespace and further '=' may follow.
        if (digit < 0 || padding) return false;
        // For "TQ==", T is 19 and Q is 16, making 1232 in 12 bits; shifting right by 4 gives byte
        // 77, and the 4 bits left over are never emitted. Older bits shifted off the top have
        // already been written out.
        buffer = (buffer << 6) | unsigned(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xff);
        }
    }
    return true;
}

} // namespace pf::plist
