#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Where the shipped content and the player's data live.
class Paths {
public:
    static void setContentRoot(std::filesystem::path root);
    static void setDataDir(std::filesystem::path dir);
    static const std::filesystem::path& contentRoot();
    static const std::filesystem::path& dataDir();

    // True for a resource path that stays inside the content root: relative, no "..", no
    // backslash, no empty or "." segment, no NUL.
    static bool isSafeResourcePath(std::string_view resourcePath);
    // content root / resourcePath + extension, or nullopt (with a debug message) when unsafe.
    static std::optional<std::filesystem::path> content(std::string_view resourcePath, std::string_view extension);
};

} // namespace eng
