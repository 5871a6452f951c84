// A small JSON writer: objects, arrays and values appended to one string, commas handled.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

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
    JsonWriter& value(double number); // not finite: null
    // A float as it reads (26.529907, not 26.5299072265625), as the game's own fields are written.
    JsonWriter& value(float number);
    // Text that is already JSON (an object made elsewhere).
    JsonWriter& raw(const std::string& json);
    const std::string& str() const { return out_; }

    static void appendQuoted(std::string& out, const std::string& text);

private:
    void separate();
    std::string out_;
    std::vector<bool> first_; // per open container: nothing written in it yet
    bool afterKey_ = false;
};

} // namespace host
