// The automation dump's fields written as one JSON object.
#include "base/DumpFields.h"

#include <cmath>
#include <cstdio>

#include "base/RealNumber.h"

namespace pf {
namespace {

void appendString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void appendObject(std::string& out, const DumpFields& fields);

void appendValue(std::string& out, const DumpFields::Value& value) {
    if (auto b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else if (auto i = std::get_if<long long>(&value)) {
        out += std::to_string(*i);
    } else if (auto d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d)) {
            out += "null";
        } else {
            // A value that came from a float is written as that float reads (26.529907, not
            // 26.5299072265625); every other double in its shortest exact form.
            char buf[kShortestRealSize];
            const float f = static_cast<float>(*d);
            out.append(buf, static_cast<double>(f) == *d ? writeShortest(buf, f) : writeShortest(buf, *d));
        }
    } else if (auto s = std::get_if<std::string>(&value)) {
        appendString(out, *s);
    } else if (auto g = std::get_if<std::shared_ptr<DumpFields>>(&value)) {
        if (*g)
            appendObject(out, **g);
        else
            out += "null";
    }
}

void appendObject(std::string& out, const DumpFields& fields) {
    out += '{';
    bool first = true;
    for (const auto& [name, value] : fields.entries) {
        if (!first) out += ',';
        first = false;
        appendString(out, name);
        out += ':';
        appendValue(out, value);
    }
    out += '}';
}

} // namespace

std::string DumpFields::toJson() const {
    std::string out;
    appendObject(out, *this);
    return out;
}

} // namespace pf
