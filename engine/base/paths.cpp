/*
 * Holds the content and data roots and builds file paths under the content root. content() passes
 * a resource path through isSafeResourcePath() before joining it.
 */
#include "engine/base/paths.h"

#include "engine/base/log.h"

namespace eng {
namespace {
std::filesystem::path g_content = "content";
std::filesystem::path g_data = ".";
} // namespace

void Paths::setContentRoot(std::filesystem::path root) { g_content = std::move(root); }
// Made absolute once, here: every file of the data folder is then found the same way, whatever
// the working folder or however a caller joins paths.
void Paths::setDataDir(std::filesystem::path dir) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(dir, ec);
    // If the current folder cannot be determined, the path is kept as given.
    g_data = ec ? std::move(dir) : absolute.lexically_normal();
}
const std::filesystem::path& Paths::contentRoot() { return g_content; }
const std::filesystem::path& Paths::dataDir() { return g_data; }

bool Paths::isSafeResourcePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos ||
        p.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= matters for a trailing slash: "music/" leaves start at 6, equal to the size, and the
    // empty last segment is refused.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view seg = p.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Paths::content(std::string_view resourcePath, std::string_view extension) {
    if (!isSafeResourcePath(resourcePath)) {
        Log::warning("refused resource path outside the content root: \"" + std::string(resourcePath) + "\"");
        return std::nullopt;
    }
    // The extension is appended, not substituted, and is not checked, so callers should pass fixed
    // text. Whether the file exists is left to them.
    return g_content / (std::string(resourcePath) + std::string(extension));
}

} // namespace eng
