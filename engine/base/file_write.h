#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes a whole file or nothing: the bytes go to a temporary file beside it, every write, the
// flush to disk and the close are checked, and only then is it renamed into place. On failure no
// partial file is left and `error` says why (a full disk, a missing or unwritable folder).
bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

} // namespace eng
