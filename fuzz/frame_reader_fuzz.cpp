// The server link's frame reader and reply records: the input arrives in chunks (each led by a
// byte giving its length), records are cut at their end markers under a small cap, then parsed
// and checked as replies.
#include <algorithm>

#include "fuzz_support.h"
#include "serverlink/MySocketRecords.h"
#include "serverlink/NetworkController.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    constexpr size_t kCap = 2048;
    // Without a marker the reader may hold the cap plus all but the last byte of a split "<EOF>".
    constexpr size_t kMostHeld = kCap + sizeof("<EOF>") - 2;
    std::string received, record;
    size_t at = 0;
    while (at < size) {
        const size_t chunk = std::min<size_t>(data[at] + 1u, size - at - 1);
        received.append(reinterpret_cast<const char*>(data + at + 1), chunk);
        at += chunk + 1;
        switch (NetworkController::TakeFrame(received, kCap, record)) {
        case NetworkController::Frame::TooLong: return 0; // the link closes here
        case NetworkController::Frame::Partial:
            if (received.size() > kMostHeld) __builtin_trap(); // held beyond the cap
            continue;
        case NetworkController::Frame::Whole:
            if (auto reply = MySocketResponse::parse(record)) {
                auto again = MySocketResponse::parse(reply->toJson());
                if (!again || again->toJson() != reply->toJson()) __builtin_trap(); // canonical form is stable
                NetworkController::Verify(*reply);
            }
            break;
        }
    }
    return 0;
}
