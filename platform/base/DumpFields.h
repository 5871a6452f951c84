// A node's own members for the automation dump: named values, nested groups, kept in order.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pf {

class JsonWriter;

struct DumpFields {
    using Value = std::variant<bool, long long, float, double, std::string, std::shared_ptr<DumpFields>>;
    std::vector<std::pair<std::string, Value>> entries;

    void set(const std::string& name, bool v) { entries.emplace_back(name, v); }
    void set(const std::string& name, int v) { entries.emplace_back(name, static_cast<long long>(v)); }
    void set(const std::string& name, long long v) { entries.emplace_back(name, v); }
    void set(const std::string& name, float v) { entries.emplace_back(name, v); }
    void set(const std::string& name, double v) { entries.emplace_back(name, v); }
    void set(const std::string& name, const std::string& v) { entries.emplace_back(name, v); }
    void set(const std::string& name, const char* v) { entries.emplace_back(name, std::string(v ? v : "")); }
    // A nested group, e.g. the four flags of the cone places.
    DumpFields& group(const std::string& name) {
        auto child = std::make_shared<DumpFields>();
        entries.emplace_back(name, child);
        return *child;
    }
    // The fields as one JSON object, each number as its own type reads.
    void write(JsonWriter& out) const;
    std::string toJson() const;
};

} // namespace pf
