#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// The achievement file "MyData.txt" in the data folder: seven lines "0" (not earned) or "1".
class WRText : public eng::Component {
public:
    static constexpr const char* kFileName = "MyData.txt";
    static constexpr int kLines = 7;

    static eng::Ref<WRText> instance;
    std::vector<std::string> infoall; // the lines as last read
    std::string skin;                 // designer-set, not read

    static void reflect(eng::Reflect<WRText>& r) { r.field("skin", &WRText::skin); }

    void start() override;

    // Re-reads the file; whether line `index` (from 0) is "1". Missing file or line: false. Needs
    // no live component; the live one keeps the lines read.
    static bool GetInfo(int index);
    // Rewrites the file: line `index` becomes "1"; line 6 (unless it is `index`) becomes "1" when
    // lines 2 to 5 were all "1" before, else "0"; the others keep their values.
    void SetInfo(int index);
    // When none of the lines from 2 to the third-last is "0", earns line 5.
    void GetAllCJ();

    // Appends the line `info` to path/name, creating the file. Paths outside the data folder and
    // names that are not a plain file name are refused with a debug message.
    static void CreateFile(const std::filesystem::path& path, const std::string& name, const std::string& info);
    // The lines of path/name, or nothing when it cannot be opened (or is refused).
    static std::optional<std::vector<std::string>> LoadFile(const std::filesystem::path& path, const std::string& name);
    static void DeleteFile(const std::filesystem::path& path, const std::string& name);

private:
    // Writes the lines to a side file and moves it over the achievement file in one step.
    static bool replaceFile(const std::vector<std::string>& lines);
};
