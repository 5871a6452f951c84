// A minimal JSON reader for tests: parses the automation dump into values that can be looked into.
#pragma once
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testjson {

// Turns JSON text into a tree of Value nodes that a test walks by member name or item index. The
// free parse() sets a Parser over the text, whose value() calls itself for nested arrays and
// objects while the methods share one index, i_, marking the next unread character. Each Value has
// a type, and the field that goes with it holds the content while the others keep their defaults.
// Text stopped by fail() and lookups that find nothing both throw std::runtime_error.
struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    std::map<std::string, Value> members;

    // A missing key throws with its name; find() leaves the map as it is, where the map's own []
    // would add an empty member.
    const Value& operator[](const std::string& key) const {
        auto it = members.find(key);
        if (type != Type::Object || it == members.end()) throw std::runtime_error("no member '" + key + "'");
        return it->second;
    }
    const Value& operator[](size_t i) const {
        if (type != Type::Array || i >= items.size()) throw std::runtime_error("no item " + std::to_string(i));
        return items[i];
    }
    // Gives false for a value that is not an object, where [] would throw.
    bool has(const std::string& key) const { return type == Type::Object && members.count(key) > 0; }
};

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}
    Value parse() {
        Value v = value();
        // Only white space may follow the first value: "1 2" fails at index 2.
        space();
        if (i_ != s_.size()) fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void fail(const char* what) {
        throw std::runtime_error(std::string(what) + " at " + std::to_string(i_));
    }
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_;
    }
    bool eat(const char* word) {
        // compare() takes no more than the characters left, so text ending in "tru" is a mismatch,
        // and i_ stays put for the next attempt.
        size_t n = std::char_traits<char>::length(word);
        if (s_.compare(i_, n, word) != 0) return false;
        i_ += n;
        return true;
    }
    std::string string() {
        if (s_[i_] != '"') fail("expected a string");
        std::string out;
        for (++i_; i_ < s_.size() && s_[i_] != '"'; ++i_) {
            if (s_[i_] != '\\') {
                out += s_[i_];
                continue;
            }
            char e = s_[++i_];
            if (e == 'n')
                out += '\n';
            else if (e == 't')
                out += '\t';
            else if (e == 'r')
                out += '\r';
            else if (e == 'u') {
                out += char(std::strtol(s_.substr(i_ + 1, 4).c_str(), nullptr, 16));
                // Stops on the last hex digit; the loop's own ++i_ then steps past it.
                i_ += 4;
            } else
                out += e;
        }
        if (i_ >= s_.size()) fail("unterminated string");
        ++i_;
        return out;
    }
    Value value() {
        space();
        if (i_ >= s_.size()) fail("unexpected end");
        Value v;
        char c = s_[i_];
        if (c == '{') {
            v.type = Value::Type::Object;
            ++i_;
            space();
            // At the end of the text s_[i_] reads the terminating null character, which matches no
            // punctuation, so input cut off here runs into a fail().
            if (s_[i_] == '}') {
                ++i_;
                return v;
            }
            for (;;) {
                space();
                std::string key = string();
                space();
                if (s_[i_++] != ':') fail("expected ':'");
                // A repeated key overwrites the earlier value, so the last one wins.
                v.members[key] = value();
                space();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (s_[i_++] != '}') fail("expected '}'");
                return v;
            }
        }
        if (c == '[') {
            v.type = Value::Type::Array;
            ++i_;
            space();
            if (s_[i_] == ']') {
                ++i_;
                return v;
            }
            for (;;) {
                v.items.push_back(value());
                space();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (s_[i_++] != ']') fail("expected ']'");
                return v;
            }
        }
        if (c == '"') {
            v.type = Value::Type::String;
            v.text = string();
            return v;
        }
        if (eat("true")) {
            v.type = Value::Type::Bool;
            v.flag = true;
            return v;
        }
        if (eat("false")) {
            v.type = Value::Type::Bool;
            return v;
        }
        if (eat("null")) return v;
        char* end = nullptr;
        // end shows how far the number reached: for "12.5," it moves four characters on, and if it
        // has not moved there was no number.
        v.number = std::strtod(s_.c_str() + i_, &end);
        if (end == s_.c_str() + i_) fail("expected a value");
        v.type = Value::Type::Number;
        i_ = size_t(end - s_.c_str());
        return v;
    }
    // A reference, not a copy: the text must outlive the Parser.
    const std::string& s_;
    size_t i_ = 0;
};

inline Value parse(const std::string& text) { return Parser(text).parse(); }

} // namespace testjson
