// The one JSON writer (the automation dump, a node's own fields): objects, arrays and values
// appended to one string, commas handled, one rule for text and one for numbers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text) { return value(std::string(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(int64_t(number)); }
    JsonWriter& value(uint64_t number);
    // Reals in the shortest text that reads back as the same value of their own type: a float as
    // the float reads (26.529907, not 26.5299072265625), a double as the double. Not finite: null.
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();
    const std::string& str() const { return out_; }

    // Text in quotes: quote, backslash and control characters escaped, other bytes as they are.
    static void appendQuoted(std::string& out, const std::string& text);

private:
    void separate();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    std::string out_;
    std::vector<bool> first_; // per open container: nothing written in it yet
    bool afterKey_ = false;
};

} // namespace pf
