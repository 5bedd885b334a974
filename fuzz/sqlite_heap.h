#pragma once
// SQLite's heap for a fuzz target: blocks kept in size classes and handed out again, instead of
// about two thousand trips a run through the sanitizer's allocator and libFuzzer's malloc hooks.
// SQLite is not instrumented, so the sanitizer's allocator caught nothing in it; what it caught
// is the game's code reading SQLite's memory after it was freed or past its end, and that still
// traps: a freed block stays poisoned until it is handed out again (oldest first), and the part of
// a block past what was asked for is poisoned too.
#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

// The heap's own code: neither checked (it reads its poisoned headers) nor counted as coverage.
#define HEAP_CODE __attribute__((no_sanitize("address", "coverage")))

namespace fuzz::sqlite_heap {

constexpr size_t kHeader = 16; // size asked for, size class; keeps blocks 16-byte aligned
constexpr int kClasses = 16;   // 32 B .. 1 MiB
constexpr size_t kSmallest = 32;
constexpr size_t kUnpooled = kClasses; // larger blocks go straight to malloc

struct Free {
    Free* next;
};
struct Class {
    Free* head = nullptr;
    Free* tail = nullptr;
};
inline Class g_classes[kClasses];

// The smallest class that holds n bytes; kClasses when none does.
HEAP_CODE inline size_t classOf(size_t n) {
    if (n <= kSmallest) return 0;
    const size_t c = static_cast<size_t>(64 - __builtin_clzll(n - 1)) - 5; // 2^(c+5) >= n
    return c < kClasses ? c : kClasses;
}
HEAP_CODE inline size_t classSize(size_t c) { return kSmallest << c; }

HEAP_CODE inline size_t* header(void* p) { return reinterpret_cast<size_t*>(static_cast<char*>(p) - kHeader); }

HEAP_CODE inline void* allocate(int asked) {
    if (asked <= 0) return nullptr;
    const auto n = static_cast<size_t>(asked);
    const size_t c = classOf(n);
    char* block = nullptr;
    if (c < kClasses && g_classes[c].head) {
        Free* f = g_classes[c].head;
        g_classes[c].head = f->next;
        if (!g_classes[c].head) g_classes[c].tail = nullptr;
        block = reinterpret_cast<char*>(f);
    } else {
        const size_t body = c < kClasses ? classSize(c) : n;
        block = static_cast<char*>(std::aligned_alloc(16, (kHeader + body + 15) / 16 * 16));
        if (!block) return nullptr;
    }
    auto* h = reinterpret_cast<size_t*>(block);
    h[0] = n;
    h[1] = c < kClasses ? c : kUnpooled;
    char* user = block + kHeader;
    ASAN_UNPOISON_MEMORY_REGION(user, n);
    if (c < kClasses && classSize(c) > n) ASAN_POISON_MEMORY_REGION(user + n, classSize(c) - n);
    ASAN_POISON_MEMORY_REGION(block, kHeader);
    return user;
}

HEAP_CODE inline void release(void* p) {
    if (!p) return;
    const size_t* h = header(p);
    const size_t c = h[1];
    char* block = static_cast<char*>(p) - kHeader;
    if (c == kUnpooled) {
        ASAN_UNPOISON_MEMORY_REGION(block, kHeader + h[0]);
        std::free(block);
        return;
    }
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(Free));
    auto* f = reinterpret_cast<Free*>(block);
    f->next = nullptr;
    if (g_classes[c].tail) g_classes[c].tail->next = f;
    else g_classes[c].head = f;
    g_classes[c].tail = f;
    ASAN_POISON_MEMORY_REGION(block + sizeof(Free), kHeader + classSize(c) - sizeof(Free));
}

HEAP_CODE inline int sizeOf(void* p) { return p ? static_cast<int>(header(p)[0]) : 0; }

HEAP_CODE inline void* resize(void* p, int asked) {
    void* moved = allocate(asked);
    if (!moved) return nullptr;
    const int held = sizeOf(p);
    const int keep = held < asked ? held : asked;
    std::memcpy(moved, p, static_cast<size_t>(keep));
    release(p);
    return moved;
}

HEAP_CODE inline int roundUp(int n) { return (n + 7) & ~7; }
inline int start(void*) { return SQLITE_OK; }
inline void stop(void*) {}

// Before SQLite's first use; false when it is in use already (it then keeps its own heap).
inline bool install() {
    static const sqlite3_mem_methods methods{allocate, release, resize, sizeOf, roundUp, start, stop, nullptr};
    return sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) == SQLITE_OK &&
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

} // namespace fuzz::sqlite_heap
