/*
 * Serves SQLite and the storage layer from one map of named byte strings. The constructor points
 * the shared VFS table at the disk, registers it and installs the disk with Database; the
 * destructor undoes both. SQLite opens files through vOpen, which builds a File handle on a Node,
 * and the other callbacks work on that handle. Map and handles share ownership of the nodes, so
 * bytes outlive the removal of their name while a handle is open. One non-recursive mutex guards
 * the map and the nodes' bytes, so code that holds it must not call find(), which locks it too.
 */
#include "engine/testing/memory_disk.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "engine/storage/database.h"

namespace eng::testing {
namespace {
constexpr const char* kVfsName = "eng-memory-disk";
constexpr int kMaxPath = 512;

// The constructor registers the memory VFS without making it the default. If this lookup returned
// the memory VFS, the forwarding functions below would call themselves without end.
sqlite3_vfs* real() { return sqlite3_vfs_find(nullptr); }
} // namespace

// The VFS: each open file is a handle on a node of the disk, living in the space SQLite allocates.
struct MemoryVfs {
    using Node = MemoryDisk::Node;

    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer and self() reinterprets
        // it as the whole File.
        sqlite3_file base;
        MemoryDisk* disk;
        std::shared_ptr<Node> node;
        std::string deleteOnClose;
        // Whether this handle is counted in the node's shmUsers. It makes mapping several regions
        // count once and a second unmap do nothing.
        bool mapsShm = false;
    };
    static File& self(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static MemoryDisk& disk(sqlite3_vfs* v) { return *static_cast<MemoryDisk*>(v->pAppData); }

    // The caller holds the disk's mutex. Both xShmUnmap and xClose come here, in either order, and
    // the count drops once per handle.
    static void unmapShm(File& f) {
        if (!f.mapsShm) return;
        f.mapsShm = false;
        if (--f.node->shmUsers == 0) f.node->shm.clear(); // the next first user starts afresh
    }

    static int xClose(sqlite3_file* sf) {
        File& f = self(sf);
        {
            std::lock_guard lock(f.disk->mutex_);
            unmapShm(f);
            if (!f.deleteOnClose.empty()) f.disk->files_.erase(f.deleteOnClose);
        }
        // SQLite owns the memory and only releases it, so the destructor is called by hand;
        // without it the node reference and the string would leak.
        f.~File();
        return SQLITE_OK;
    }

    static int xRead(sqlite3_file* sf, void* out, int n, sqlite3_int64 at) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        const std::string& bytes = f.node->bytes;
        // Clamping both values keeps the copy inside the file. With 100 bytes stored, reading 50
        // at 80 gives from = 80 and got = 20, and a read that starts past the end gives got = 0.
        const size_t from = std::min(static_cast<size_t>(at), bytes.size());
        const size_t got = std::min(static_cast<size_t>(n), bytes.size() - from);
        std::memcpy(out, bytes.data() + from, got);
        if (got == static_cast<size_t>(n)) return SQLITE_OK;
        // SQLite requires the missing tail of a short read to be zeroed; stale memory there could
        // be taken for file content.
        std::memset(static_cast<char*>(out) + got, 0, static_cast<size_t>(n) - got);
        return SQLITE_IOERR_SHORT_READ;
    }

    static int xWrite(sqlite3_file* sf, const void* in, int n, sqlite3_int64 at) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        std::string& bytes = f.node->bytes;
        const size_t end = static_cast<size_t>(at) + static_cast<size_t>(n);
        // Only grows the file, and resize fills a gap with zeros: writing 4 bytes at 20 into a
        // 10-byte file makes it 24 bytes long, with 10 to 19 zero.
        if (bytes.size() < end) bytes.resize(end);
        std::memcpy(bytes.data() + at, in, static_cast<size_t>(n));
        return SQLITE_OK;
    }

    static int xTruncate(sqlite3_file* sf, sqlite3_int64 size) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        f.node->bytes.resize(static_cast<size_t>(size));
        return SQLITE_OK;
    }

    static int xSync(sqlite3_file*, int) { return SQLITE_OK; }

    static int xFileSize(sqlite3_file* sf, sqlite3_int64* size) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        *size = static_cast<sqlite3_int64>(f.node->bytes.size());
        return SQLITE_OK;
    }

    static int xLock(sqlite3_file*, int) { return SQLITE_OK; }
    static int xUnlock(sqlite3_file*, int) { return SQLITE_OK; }
    static int xCheckReservedLock(sqlite3_file*, int* out) {
        *out = 0;
        return SQLITE_OK;
    }
    // SQLITE_NOTFOUND tells SQLite that the request is not handled here, so it falls back to its
    // own behaviour.
    static int xFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
    static int xSectorSize(sqlite3_file*) { return 4096; }
    // Holds because xWrite touches no existing byte outside the range it is given.
    static int xDeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

    // The WAL index: zeroed regions that stay put while mapped, shared by the file's handles.
    static int xShmMap(sqlite3_file* sf, int region, int size, int extend, void volatile** out) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        if (!f.mapsShm) {
            f.mapsShm = true;
            ++f.node->shmUsers;
        }
        // Each region is its own heap block, so growing the vector moves the pointers but not the
        // memory SQLite already holds. Asking for region 2 of an empty list with extend set
        // creates regions 0, 1 and 2.
        auto& shm = f.node->shm;
        if (static_cast<size_t>(region) >= shm.size()) {
            // A region that does not exist yet is no error when SQLite is only looking: it gets
            // success and a null pointer.
            if (!extend) {
                *out = nullptr;
                return SQLITE_OK;
            }
            while (shm.size() <= static_cast<size_t>(region)) shm.push_back(std::make_unique<char[]>(size));
        }
        *out = shm[region].get();
        return SQLITE_OK;
    }
    static int xShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
    static void xShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }
    static int xShmUnmap(sqlite3_file* sf, int) {
        File& f = self(sf);
        std::lock_guard lock(f.disk->mutex_);
        unmapShm(f);
        return SQLITE_OK;
    }

    static constexpr sqlite3_io_methods kMethods = {
        .iVersion = 2,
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
        .xFetch = nullptr,
        .xUnfetch = nullptr,
    };

    // A file without a name is one of SQLite's temporary files, known to its handle only.
    static int vOpen(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* sf, int flags, int* outFlags) {
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until a
        // File really exists.
        sf->pMethods = nullptr;
        MemoryDisk& d = disk(v);
        std::shared_ptr<Node> node;
        std::string deleteOnClose;
        if (!name) {
            node = std::make_shared<Node>();
        } else {
            // The lock spans lookup and insertion, so two opens of a new name cannot create two
            // nodes.
            std::lock_guard lock(d.mutex_);
            auto it = d.files_.find(std::string_view(name));
            // An exclusive open must create the file itself, so an existing name fails.
            if (it != d.files_.end() && (flags & SQLITE_OPEN_EXCLUSIVE)) return SQLITE_CANTOPEN;
            if (it == d.files_.end()) {
                if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
                it = d.files_.emplace(name, std::make_shared<Node>()).first;
            }
            node = it->second;
            if (flags & SQLITE_OPEN_DELETEONCLOSE) deleteOnClose = name;
        }
        // Constructed last, once no failure can follow, in the space that szOsFile reserves. The
        // first initialiser sets pMethods, which marks the file as open.
        new (sf) File{{&kMethods}, &d, std::move(node), std::move(deleteOnClose)};
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }

    static int vDelete(sqlite3_vfs* v, const char* name, int) {
        MemoryDisk& d = disk(v);
        std::lock_guard lock(d.mutex_);
        // Removes just the name; open handles keep the node. The separate code for a missing file
        // lets SQLite tell it from a real failure.
        return d.files_.erase(std::string(name)) ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
    }

    // Existence answers every kind of access question, so the flag is ignored. No lock is taken
    // here because find() takes it.
    static int vAccess(sqlite3_vfs* v, const char* name, int, int* out) {
        *out = disk(v).find(name) != nullptr;
        return SQLITE_OK;
    }

    // Names are kept exactly as given, since they are the map's keys: two spellings of one path
    // are two files. The buffer must also hold the terminator, so n = 8 fits 7 characters.
    static int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
        const size_t len = std::strlen(name);
        if (len + 1 > static_cast<size_t>(n)) return SQLITE_CANTOPEN;
        std::memcpy(out, name, len + 1);
        return SQLITE_OK;
    }

    static void* vDlOpen(sqlite3_vfs*, const char*) { return nullptr; }
    static void vDlError(sqlite3_vfs*, int n, char* out) { sqlite3_snprintf(n, out, "no extensions on a memory disk"); }
    static void (*vDlSym(sqlite3_vfs*, void*, const char*))(void) { return nullptr; }
    static void vDlClose(sqlite3_vfs*, void*) {}
    static int vRandomness(sqlite3_vfs*, int n, char* out) { return real()->xRandomness(real(), n, out); }
    static int vSleep(sqlite3_vfs*, int us) { return real()->xSleep(real(), us); }
    static int vCurrentTime(sqlite3_vfs*, double* out) { return real()->xCurrentTime(real(), out); }
    static int vGetLastError(sqlite3_vfs*, int n, char* out) { return real()->xGetLastError(real(), n, out); }
    static int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
        return real()->xCurrentTimeInt64(real(), out);
    }

    static sqlite3_vfs& vfs() {
        // One table for the whole process, filled on the first call. Its pAppData is left null
        // here and set by each MemoryDisk constructor.
        static sqlite3_vfs v = [] {
            sqlite3_vfs out{};
            out.iVersion = 2;
            out.szOsFile = static_cast<int>(sizeof(File));
            out.mxPathname = kMaxPath;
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
};

MemoryDisk::MemoryDisk() {
    sqlite3_vfs& v = MemoryVfs::vfs();
    // Set before registration, because the callbacks reach their disk through this pointer.
    v.pAppData = this;
    sqlite3_vfs_register(&v, 0);
    Database::setDisk(this);
}

MemoryDisk::~MemoryDisk() {
    Database::setDisk(nullptr);
    sqlite3_vfs_unregister(&MemoryVfs::vfs());
}

void MemoryDisk::write(const std::filesystem::path& file, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    // For a new name operator[] inserts a null pointer, which must be replaced before use. An
    // existing node is kept, so handles already open on it see the new bytes.
    auto& node = files_[file.string()];
    if (!node) node = std::make_shared<Node>();
    node->bytes.assign(bytes);
}

std::optional<std::string> MemoryDisk::read(const std::filesystem::path& file) const {
    // find() locks and unlocks by itself, so it runs before the lock below. The shared pointer
    // keeps the node alive in between, even if its name is removed.
    auto node = find(file.native());
    if (!node) return std::nullopt;
    std::lock_guard lock(mutex_);
    return node->bytes;
}

std::vector<std::filesystem::path> MemoryDisk::files() const {
    std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> out;
    for (const auto& entry : files_) out.emplace_back(entry.first);
    return out;
}

void MemoryDisk::clear() {
    std::lock_guard lock(mutex_);
    files_.clear();
}

const char* MemoryDisk::vfs() const { return kVfsName; }

std::string MemoryDisk::readStart(const std::filesystem::path& file, size_t n) {
    auto node = find(file.native());
    if (!node) return {};
    std::lock_guard lock(mutex_);
    // substr stops at the end of the bytes, so a file shorter than n comes back whole. An empty
    // result can mean an empty file or a missing one.
    return node->bytes.substr(0, n);
}

std::optional<std::uintmax_t> MemoryDisk::regularFileSize(const std::filesystem::path& file) {
    auto node = find(file.native());
    if (!node) return std::nullopt;
    std::lock_guard lock(mutex_);
    return node->bytes.size();
}

bool MemoryDisk::exists(const std::filesystem::path& p) { return find(p.native()) != nullptr; }

std::error_code MemoryDisk::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(from.native());
    if (it == files_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
    auto node = std::move(it->second);
    // Erasing before inserting keeps the file when both names are equal; the other order would
    // remove it. A different file already under the new name is replaced, and open handles follow
    // their node.
    files_.erase(it);
    files_[to.string()] = std::move(node);
    return {};
}

std::shared_ptr<MemoryDisk::Node> MemoryDisk::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> comparator allows lookup by string_view without building a string.
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : it->second;
}

} // namespace eng::testing
