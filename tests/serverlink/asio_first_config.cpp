// Includes Asio before any standard header, as a source file of the link may.
#include <asio/io_context.hpp>

bool asioAlignedAllocWhenIncludedFirst() {
#ifdef ASIO_HAS_STD_ALIGNED_ALLOC
    return true;
#else
    return false;
#endif
}
