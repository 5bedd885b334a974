/*
 * Wraps SQLite's default VFS in a second one that refuses some writes and forwards the rest, so
 * tests can provoke storage failures on a healthy disk. The guard's constructor sets a shared
 * mode, registers the wrapper under its own name and hands Database a Disk whose vfs() returns
 * that name. Files opened under that name go through vOpen, which puts the real handle behind ours
 * and attaches kMethods. Writes, opens, deletes, access checks and the Disk overrides consult the
 * mode at call time; the other calls are plain forwarding.
 */
#include "engine/testing/faulty_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/storage/database.h"
#include "engine/storage/disk.h"

namespace eng::testing {
namespace {
constexpr const char* kVfsName = "eng-faulty-disk";
// Looked up at each decision rather than stored per file, so a new mode also governs handles that
// are already open. Atomic because SQLite may call in from threads other than the test's.
std::atomic<FaultyDisk::Mode> g_mode{FaultyDisk::Mode::ReadOnly};

// Null asks for the default VFS. Ours must not become the default, or this would return it and the
// forwarded calls would recurse.
sqlite3_vfs* real() { return sqlite3_vfs_find(nullptr); }

// Our file: the real one lives right behind it, in the space SQLite allocates for us.
struct File {
    // Must stay the first member: SQLite passes sqlite3_file pointers back, and self() casts them
    // to File.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* in(sqlite3_file* f) { return self(f)->inner(); }

int xClose(sqlite3_file* f) { return in(f)->pMethods ? in(f)->pMethods->xClose(in(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return in(f)->pMethods->xRead(in(f), p, n, at); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // Matters for handles opened while another mode was set; vOpen already downgrades those opened
    // under ReadOnly.
    if (g_mode == FaultyDisk::Mode::ReadOnly) return SQLITE_READONLY;
    sqlite3_int64 size = 0;
    if (int rc = in(f)->pMethods->xFileSize(in(f), &size); rc != SQLITE_OK) return rc;
    // With a file of 8192 bytes, a write of 4096 at offset 4096 ends at 8192 and passes; the same
    // write at 8192 would end at 12288 and is refused. A new file has size 0, so it can be created
    // but takes no data.
    if (at + n > size) return SQLITE_FULL;
    return in(f)->pMethods->xWrite(in(f), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return in(f)->pMethods->xTruncate(in(f), size); }
int xSync(sqlite3_file* f, int flags) { return in(f)->pMethods->xSync(in(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return in(f)->pMethods->xFileSize(in(f), size); }
int xLock(sqlite3_file* f, int lock) { return in(f)->pMethods->xLock(in(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return in(f)->pMethods->xUnlock(in(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return in(f)->pMethods->xCheckReservedLock(in(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return in(f)->pMethods->xFileControl(in(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return in(f)->pMethods->xShmMap(in(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return in(f)->pMethods->xShmLock(in(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return in(f)->pMethods->xShmUnmap(in(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return in(f)->pMethods->xFetch(in(f), at, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return in(f)->pMethods->xUnfetch(in(f), at, p); }

// SQLite uses the xShm methods, which WAL relies on, from version 2 and xFetch and xUnfetch from
// version 3.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = xClose,
    .xRead = xRead,
    .xWrite = xWrite,
    .xTruncate = xTruncate,
    .xSync = xSync,
    .xFileSize = xFileSize,
    .xLock = xLock,
    .xUnlock = xUnlock,
    .xCheckReservedLock = xCheckReservedLock,
    .xFileControl = xFileControl,
    .xSectorSize = xSectorSize,
    .xDeviceCharacteristics = xDeviceCharacteristics,
    .xShmMap = xShmMap,
    .xShmLock = xShmLock,
    .xShmBarrier = xShmBarrier,
    .xShmUnmap = xShmUnmap,
    .xFetch = xFetch,
    .xUnfetch = xUnfetch,
};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* inner = self(f)->inner();
    std::memset(inner, 0, static_cast<size_t>(real()->szOsFile));
    // SQLite calls xClose only when pMethods is set, so the early returns below leave it nothing
    // to close.
    f->pMethods = nullptr;
    if (g_mode == FaultyDisk::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        int exists = 0;
        // A temporary file comes without a name, so exists stays 0 and it is refused like any new
        // file.
        if (name) real()->xAccess(real(), name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
        // CREATE has to go together with READWRITE, as SQLite permits it only in that combination.
        // The real open then reports read-only through outFlags, which tells SQLite that it cannot
        // write.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real()->xOpen(real(), name, inner, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    f->pMethods = &kMethods;
    return SQLITE_OK;
}

int vDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_mode == FaultyDisk::Mode::ReadOnly) return SQLITE_IOERR_DELETE;
    return real()->xDelete(real(), name, syncDir);
}

int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    int rc = real()->xAccess(real(), name, flags, out);
    // Only the question about write access is turned into a no. Existence checks keep the real
    // answer, so SQLite still finds files that are there.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && g_mode == FaultyDisk::Mode::ReadOnly) *out = 0;
    return rc;
}

int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real()->xFullPathname(real(), name, n, out); }
void* vDlOpen(sqlite3_vfs*, const char* name) { return real()->xDlOpen(real(), name); }
void vDlError(sqlite3_vfs*, int n, char* out) { real()->xDlError(real(), n, out); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real()->xDlSym(real(), h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { real()->xDlClose(real(), h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return real()->xRandomness(real(), n, out); }
int vSleep(sqlite3_vfs*, int us) { return real()->xSleep(real(), us); }
int vCurrentTime(sqlite3_vfs*, double* out) { return real()->xCurrentTime(real(), out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return real()->xGetLastError(real(), n, out); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real()->xCurrentTimeInt64(real(), out); }

sqlite3_vfs& vfs() {
    // Static because SQLite keeps the pointer in its list of VFSes after registration.
    static sqlite3_vfs v = [] {
        sqlite3_vfs out{};
        out.iVersion = 2;
        // SQLite allocates this many bytes per handle. It must cover our header plus the real
        // handle, or the real VFS would write past the block.
        out.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
        out.mxPathname = real()->mxPathname;
        out.zName = kVfsName;
        out.xOpen = vOpen;
        out.xDelete = vDelete;
        out.xAccess = vAccess;
        out.xFullPathname = vFullPathname;
        out.xDlOpen = vDlOpen;
        out.xDlError = vDlError;
        out.xDlSym = vDlSym;
        out.xDlClose = vDlClose;
        out.xRandomness = vRandomness;
        out.xSleep = vSleep;
        out.xCurrentTime = vCurrentTime;
        out.xGetLastError = vGetLastError;
        out.xCurrentTimeInt64 = vCurrentTimeInt64;
        return out;
    }();
    return v;
}
// The storage layer's own file operations on the same disk: a read-only folder makes no folders
// and renames nothing.
class Files : public Disk {
public:
    const char* vfs() const override { return kVfsName; }
    void createDirectories(const std::filesystem::path& dir) override {
        // Skipped silently, since the signature returns no error; if the folder is missing, the
        // refusal shows when a file in it is opened.
        if (g_mode != FaultyDisk::Mode::ReadOnly) Disk::createDirectories(dir);
    }
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (g_mode == FaultyDisk::Mode::ReadOnly) return std::make_error_code(std::errc::read_only_file_system);
        return Disk::rename(from, to);
    }
};

Files& files() {
    static Files f;
    return f;
}
} // namespace

// The mode is set before the disk is installed, so the first open already obeys it. Use one guard
// at a time: the mode is global, and either destructor would uninstall the disk for both.
FaultyDisk::FaultyDisk(Mode mode) {
    g_mode = mode;
    sqlite3_vfs& v = vfs();
    sqlite3_vfs_register(&v, 0); // again is harmless: SQLite unlinks it first
    Database::setDisk(&files());
}

FaultyDisk::~FaultyDisk() { Database::setDisk(nullptr); }

} // namespace eng::testing
