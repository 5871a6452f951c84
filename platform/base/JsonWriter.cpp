// The JSON writer: escaping, shortest round-trip numbers, commas between members.
#include "base/JsonWriter.h"

#include <cmath>

#include "base/RealText.h"

namespace pf {

// Builds JSON text by appending to out_, with each key, value and opening bracket passing through
// here first so commas land between members. The stack first_ holds one flag per open container,
// and afterKey_ marks that a key awaits its value. For {"a":1,"b":2}, key a clears the flag, 1
// follows its colon without a comma, and key b gets the comma. Nesting is not checked: callers
// pair each begin with its end and follow each key with one value.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At the top level the stack is empty, so no comma is written.
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    // Pushed after separate(), which must update the enclosing container's flag, not this one's.
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    // Needs an open container: pop_back on an empty vector is undefined.
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }
JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    appendQuoted(out_, name);
    out_ += ':';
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
template<class Real>
void appendReal(std::string& out, Real number) {
    // JSON has no spelling for NaN or infinity, and appendShortest takes finite values only.
    if (std::isfinite(number))
        appendShortest(out, number);
    else
        out += "null";
}
} // namespace

JsonWriter& JsonWriter::value(float number) {
    separate();
    appendReal(out_, number);
    return *this;
}
JsonWriter& JsonWriter::value(double number) {
    separate();
    appendReal(out_, number);
    return *this;
}
JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

void JsonWriter::appendQuoted(std::string& out, const std::string& text) {
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and send them
    // into the control character branch.
    for (unsigned char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                out += "\\u00";
                out += HEX[ch >> 4];
                out += HEX[ch & 15];
            } else {
                out += char(ch);
            }
        }
    }
    out += '"';
}

} // namespace pf
