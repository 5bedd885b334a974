/*
 * Maps small temporary files and compares the bytes seen with those written, then checks that
 * whatever cannot be mapped reads as empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/base/mapped_file.h"

namespace {

std::string text(const eng::MappedFile& f) { return {reinterpret_cast<const char*>(f.data()), f.size()}; }

TEST(MappedFile, ShowsTheFileAndNothingForWhatCannotBeMapped) {
    const auto dir = std::filesystem::temp_directory_path() / ("mapped-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    std::ofstream(dir / "font.ttc", std::ios::binary) << std::string("\0\1glyphs", 8);
    std::ofstream(dir / "empty.ttc", std::ios::binary);

    eng::MappedFile font(dir / "font.ttc");
    EXPECT_EQ(text(font), std::string("\0\1glyphs", 8));
    // Moved, the bytes go along and stay readable after the file is gone.
    eng::MappedFile moved = std::move(font);
    std::filesystem::remove(dir / "font.ttc");
    EXPECT_TRUE(font.empty());
    EXPECT_EQ(text(moved), std::string("\0\1glyphs", 8));

    // A missing file, an empty one and a directory all give null data without throwing.
    for (const auto& nothing : {dir / "missing.ttc", dir / "empty.ttc", dir}) {
        eng::MappedFile f(nothing);
        EXPECT_TRUE(f.empty()) << nothing;
        EXPECT_EQ(f.data(), nullptr) << nothing;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
