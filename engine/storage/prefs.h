#pragma once
#include <string>
#include <string_view>

namespace eng {

// Player preferences: int, float and string values by UTF-8 key, in the game database of the
// current Paths::dataDir() (opened on first use). A key holds one type; setting another type
// replaces it, and a getter of another type returns its default. Every set or delete is its own
// committed transaction; reads come from a cache loaded at open. A write that cannot be committed
// is logged and still serves this session. Main-thread use is the norm; calls from other threads
// are serialised.
class Prefs {
public:
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Every write is already committed; kept for callers that flush explicitly.
    static void save();
    // Drops the cache and the connection; the next call reopens from disk.
    static void close();
};

} // namespace eng
