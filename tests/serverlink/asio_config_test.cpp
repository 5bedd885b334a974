#include <gtest/gtest.h>

#include <string>
#include <asio/io_context.hpp>

bool asioAlignedAllocWhenIncludedFirst();

// Asio picks its allocator from what was included before it; every file of the target must agree,
// or memory is released by another allocator than the one that made it.
TEST(AsioConfig, IsTheSameWhetherOrNotAStandardHeaderComesFirst) {
#ifdef ASIO_HAS_STD_ALIGNED_ALLOC
    const bool here = true;
#else
    const bool here = false;
#endif
    EXPECT_EQ(asioAlignedAllocWhenIncludedFirst(), here);
}
