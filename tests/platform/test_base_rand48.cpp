// The customers' generator draws exactly the C library's 48-bit sequence, from any seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Rand48.h"

namespace pf {
namespace {

TEST(Rand48, DrawsTheCLibrarySequenceFromEverySeed) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows' C library has no lrand48 to compare with (the known draws below hold there)";
#else
    // Seeds around the edges of the 32 bits that count, negative ones and the customers' own kind.
    const int64_t seeds[] = {0,          1,         7, -1, 0x7FFFFFFF, 0x80000000ll, 0xFFFFFFFFll, 0x123456789ABll,
                             -987654321, 1540483477};
    for (int64_t s : seeds) {
        srand48(long(s));
        rand48::seed(s);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(rand48::next(), int32_t(lrand48())) << "seed " << s << " draw " << i;
    }
#endif
}

TEST(Rand48, KnownFirstDrawsOfSeedZero) {
    // Written down once from the generator's definition, so a change of the constants shows here too.
    rand48::seed(0);
    EXPECT_EQ(rand48::next(), 366850414);
    EXPECT_EQ(rand48::next(), 1610402240);
}

} // namespace
} // namespace pf
