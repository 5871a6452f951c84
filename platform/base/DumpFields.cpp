// The automation dump's fields written as one JSON object.
#include "base/DumpFields.h"

#include <cstdint>
#include <type_traits>

#include "base/JsonWriter.h"

namespace pf {

// Writes the entries as one JSON object, with nested fields recursing into the same writer so that
// they land inside their parent; toJson runs this on a fresh writer.
void DumpFields::write(JsonWriter& out) const {
    out.beginObject();
    for (const auto& [name, value] : entries) {
        out.key(name);
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A key needs a value after it, so an empty pointer becomes JSON null.
                if constexpr (std::is_same_v<T, std::shared_ptr<DumpFields>>) {
                    if (v)
                        v->write(out);
                    else
                        out.null();
                } else if constexpr (std::is_same_v<T, long long>) {
                    // Where int64_t is long, long long is a distinct type; the cast names the
                    // exact one.
                    out.value(int64_t(v));
                } else {
                    out.value(v);
                }
            },
            value);
    }
    out.endObject();
}

std::string DumpFields::toJson() const {
    JsonWriter out;
    write(out);
    return out.str();
}

} // namespace pf
