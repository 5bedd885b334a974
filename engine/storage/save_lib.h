#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Encrypted key-value saves. A "file" is a namespace of keys inside the game database; each
// value is sealed with AES-256-GCM under a key derived from the caller's password, bound to its
// file and key. A value that does not authenticate (damaged, or another password) is reported,
// read as absent and its bytes are copied into a quarantine table before anything may replace
// it. Each save or delete is one committed transaction. Calls without settings use defaults().
class SaveLib {
public:
    struct Settings {
        std::string password; // the device id; never logged or stored
    };
    // Entries in insertion order.
    using Dict = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kDefaultFile = "default";

    static void setDefaults(Settings settings);
    static const Settings& defaults();

    // Each save returns true once committed.
    static bool saveDict(std::string_view key, const Dict& value, std::string_view file = kDefaultFile,
                         const Settings& settings = defaults());
    static bool saveIntSet(std::string_view key, const std::set<int>& value, std::string_view file = kDefaultFile,
                           const Settings& settings = defaults());
    static bool saveInt(std::string_view key, int value, std::string_view file = kDefaultFile,
                        const Settings& settings = defaults());

    // The stored value, or `def` when absent, unreadable or of another type.
    static Dict loadDict(std::string_view key, const Dict& def = {}, std::string_view file = kDefaultFile,
                         const Settings& settings = defaults());
    // Replaces `out` with the stored dictionary, reusing its memory. False (and `out` empty) when
    // absent, unreadable or of another type.
    static bool loadDictInto(std::string_view key, Dict& out, std::string_view file = kDefaultFile,
                             const Settings& settings = defaults());
    static std::set<int> loadIntSet(std::string_view key, const std::set<int>& def = {},
                                    std::string_view file = kDefaultFile, const Settings& settings = defaults());
    static int loadInt(std::string_view key, int def = 0, std::string_view file = kDefaultFile,
                       const Settings& settings = defaults());

    // True when the key holds a value readable under these settings.
    static bool keyExists(std::string_view key, std::string_view file = kDefaultFile, const Settings& settings = defaults());
    // Deletes; values unreadable under these settings are kept aside first. True once committed.
    static bool deleteKey(std::string_view key, std::string_view file = kDefaultFile, const Settings& settings = defaults());
    static bool deleteFile(std::string_view file = kDefaultFile, const Settings& settings = defaults());
    static bool fileExists(std::string_view file = kDefaultFile);
    // The file's stored keys in the order they were first saved (unreadable ones included).
    static std::vector<std::string> getKeys(std::string_view file = kDefaultFile);

    // Opens the store and starts deriving the key for these settings on worker threads, so that
    // the first save or load waits only for what is left of the opening and the derivation.
    static void prepareKey(const Settings& settings = defaults());

    // Drops the connection; the next call reopens from disk.
    static void close();
};

} // namespace eng
