#pragma once
// A copy of the shipped content with a test's own additions, made once per run and tag and removed
// when the run ends.
#include <filesystem>
#include <functional>
#include <string>

std::filesystem::path contentCopy(const std::string& tag, const std::function<void(const std::filesystem::path&)>& add);

// A short silent WAV (0.1 s, 8 kHz mono) at `file`, for tests that count a sound's plays.
void writeSilentWav(const std::filesystem::path& file);
