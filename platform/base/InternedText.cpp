// The kept texts: a set that only grows, never destroyed (nodes may still point into it at exit).
#include "base/InternedText.h"

#include <unordered_set>

namespace pf {

const std::string& internText(const std::string& text) {
    static auto* kept = new std::unordered_set<std::string>();
    return *kept->insert(text).first;
}

} // namespace pf
