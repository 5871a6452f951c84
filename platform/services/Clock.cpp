// The platform's wall clock: real seconds since the epoch, or a fixed value set by tests and automation.
#include "services/Clock.h"

#include <chrono>
#include <optional>

namespace pf::clock {

namespace {
std::optional<int64_t>& fixedSeconds() {
    static std::optional<int64_t> fixed;
    return fixed;
}
} // namespace

int64_t now() {
    if (fixedSeconds()) return *fixedSeconds();
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void setFixed(int64_t seconds) { fixedSeconds() = seconds; }

void useReal() { fixedSeconds().reset(); }

} // namespace pf::clock
