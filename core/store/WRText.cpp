/*
 * Keeps the achievement flags in a small text file, one flag per line, with a copy of the lines in
 * infoall. start creates the file if it is missing and loads it; GetInfo reads it afresh and
 * updates the live copy. SetInfo works from infoall, not from the file, and replaces the file in
 * one move. The general file helpers pass their folder and name through confined, which keeps them
 * inside the data folder.
 */
#include "core/store/WRText.h"

#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"

namespace fs = std::filesystem;

eng::Ref<WRText> WRText::instance;

ENG_REGISTER(WRText);
ENG_ON_RESET([] { WRText::instance.reset(); });

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024; // a few flags; anything bigger is not ours

bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed to include the null character, where a plain literal would end.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// path/name when path lies inside the data folder and name is a plain file name.
std::optional<fs::path> confined(const fs::path& path, const std::string& name) {
    if (!plainFileName(name)) {
        eng::Log::debug("WRText: refused file name \"" + name + "\"");
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(eng::Paths::dataDir(), ec);
    if (ec) return std::nullopt;
    // Relative folders are taken from the data folder. Links and ".." are resolved before the
    // comparison, and the folder need not exist yet.
    const fs::path dir = fs::weakly_canonical(path.is_absolute() ? path : eng::Paths::dataDir() / path, ec);
    if (ec) return std::nullopt;
    const fs::path rel = dir.lexically_relative(base);
    // Compared by path element: with base /data/app, the folder /data/app2 gives "../app2" and is
    // refused, while the base itself gives "." and passes. An empty result means the paths have no
    // relation.
    if (rel.empty() || *rel.begin() == "..") {
        eng::Log::debug("WRText: refused folder outside the data folder: " + path.string());
        return std::nullopt;
    }
    return dir / name;
}

fs::path achievementFile() { return eng::Paths::dataDir() / WRText::kFileName; }
} // namespace

void WRText::start() {
    instance = this;
    std::error_code ec;
    if (!fs::exists(achievementFile(), ec))
        for (int i = 0; i < kLines; ++i) CreateFile(eng::Paths::dataDir(), kFileName, "0");
    infoall = LoadFile(eng::Paths::dataDir(), kFileName).value_or(std::vector<std::string>{});
}

bool WRText::GetInfo(int index) {
    std::vector<std::string> lines = LoadFile(eng::Paths::dataDir(), kFileName).value_or(std::vector<std::string>{});
    // Worked out before the lines are moved into the live component.
    const bool earned = index >= 0 && index < static_cast<int>(lines.size()) && lines[index] == "1";
    if (WRText* live = instance.get()) live->infoall = std::move(lines);
    return earned;
}

void WRText::SetInfo(int index) {
    if (index < 0 || index >= kLines) {
        eng::Log::debug("WRText: no achievement line " + std::to_string(index));
        return;
    }
    auto earned = [this](int i) { return i < static_cast<int>(infoall.size()) && infoall[i] == "1"; };
    const bool allFour = earned(2) && earned(3) && earned(4) && earned(5);
    std::vector<std::string> lines(kLines);
    // Brings the list to exactly seven lines: missing ones become "0" and extra ones are dropped.
    for (int i = 0; i < kLines; ++i) lines[i] = i < static_cast<int>(infoall.size()) ? infoall[i] : "0";
    lines[index] = "1";
    if (index != 6) lines[6] = allFour ? "1" : "0";
    // infoall changes only after the file was replaced, so a failed write leaves the old lines in
    // memory.
    if (!replaceFile(lines)) return;
    infoall = std::move(lines);
}

void WRText::GetAllCJ() {
    // With seven lines this tests 2, 3 and 4.
    for (int i = 2; i + 2 < static_cast<int>(infoall.size()); ++i)
        if (infoall[i] == "0") return;
    if (WRText* w = instance.get()) w->SetInfo(5);
}

bool WRText::replaceFile(const std::vector<std::string>& lines) {
    const fs::path file = achievementFile();
    fs::path side = file;
    // Placed beside the real file, so the rename stays within one folder.
    side += ".new";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) out << l << '\n';
        // Flushed before the test, so that errors in buffered output are seen. The block then
        // closes the stream before the rename.
        out.flush();
        if (!out) {
            eng::Log::debug("WRText: the achievement file could not be written");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(side, file, ec);
    if (ec) {
        // The message is built first because the remove below reuses ec.
        eng::Log::debug("WRText: the achievement file could not be replaced: " + ec.message());
        fs::remove(side, ec);
        return false;
    }
    return true;
}

void WRText::CreateFile(const fs::path& path, const std::string& name, const std::string& info) {
    auto file = confined(path, name);
    if (!file) return;
    std::error_code ec;
    // Its error is not tested here; if the folder is missing, the open fails and is logged below.
    fs::create_directories(file->parent_path(), ec);
    std::ofstream out(*file, std::ios::binary | std::ios::app);
    out << info << '\n';
    if (!out) eng::Log::debug("WRText: could not write " + name);
}

// An empty file gives an empty list, unlike a missing one, which gives nothing.
std::optional<std::vector<std::string>> WRText::LoadFile(const fs::path& path, const std::string& name) {
    auto file = confined(path, name);
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) return std::nullopt;
    if (fs::file_size(*file, ec) > kMaxFileBytes || ec) {
        eng::Log::debug("WRText: " + name + " is too big to be ours; read as empty");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Binary reading keeps the "\r" of Windows line ends, and "1\r" would not compare equal to
        // "1".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void WRText::DeleteFile(const fs::path& path, const std::string& name) {
    auto file = confined(path, name);
    if (!file) return;
    std::error_code ec;
    // A file that is already gone is not an error and logs nothing.
    fs::remove(*file, ec);
    if (ec) eng::Log::debug("WRText: could not delete " + name + ": " + ec.message());
}
