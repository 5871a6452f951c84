// The wall clock in whole seconds, settable for tests and automation.
#pragma once
#include <cstdint>

namespace pf::clock {

// Seconds since the epoch: the real time, or the fixed value set last.
int64_t now();
void setFixed(int64_t seconds);
void useReal();

} // namespace pf::clock
