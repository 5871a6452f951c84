// A small JSON writer: escaping, shortest round-trip numbers, commas between members.
#include "Json.h"

#include <cmath>

#include "base/RealNumber.h"

namespace host {

// Builds JSON text by appending to one string, guided by a stack of flags, one per open container,
// that tell whether it is still empty. Keys, values and opening brackets first pass through
// separate(), which writes the comma that is due: none straight after a key or before a first
// member, one before each later member. Closing a container drops its flag, so the caller must
// pair begins with ends and follow each key with one value.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    // The comma belongs to the parent, so this runs before the new container's flag is pushed;
    // afterwards it would act on the new flag and the parent's comma would be lost.
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    appendQuoted(out_, name);
    out_ += ':';
    // Tells the next separate() to write nothing, so that "a": is followed by its value and not by
    // a comma.
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::value(const std::string& text) {
    separate();
    appendQuoted(out_, text);
    return *this;
}
JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::value(int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}
JsonWriter& JsonWriter::value(uint64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}
namespace {
// The shortest text that reads back as the same number (a float as the float reads); null when not finite.
template<class Number>
void appendReal(std::string& out, Number number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[pf::kShortestRealSize];
    out.append(buffer, pf::writeShortest(buffer, number));
}
} // namespace

JsonWriter& JsonWriter::value(double number) {
    separate();
    appendReal(out_, number);
    return *this;
}
JsonWriter& JsonWriter::value(float number) {
    separate();
    appendReal(out_, number);
    return *this;
}
JsonWriter& JsonWriter::raw(const std::string& json) {
    separate();
    out_ += json;
    return *this;
}

void JsonWriter::appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[ch >> 4];
                out += hex[ch & 15];
            } else {
                out += char(ch);
            }
        }
    }
    out += '"';
}

} // namespace host
