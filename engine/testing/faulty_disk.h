#pragma once

namespace eng::testing {

// While alive, the game database is opened on a disk that refuses writes the way a data folder can:
// ReadOnly (existing files open read-only, new ones cannot be made, nothing can be deleted or
// renamed) or Full (nothing may grow). Permission bits do not stop root, so the tests fail the file
// system here instead, as SQLite and the storage layer see it.
class FaultyDisk {
public:
    enum class Mode { ReadOnly, Full };
    explicit FaultyDisk(Mode mode);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
};

} // namespace eng::testing
