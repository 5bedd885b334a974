#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What was started, whatever the backend: for tests and diagnostics.
class AudioRecorder {
public:
    struct Played {
        std::string path;
        float volume;
        bool loop;
        double time; // game time
    };

    void record(Played p) { played_.push_back(std::move(p)); }
    const std::vector<Played>& played() const { return played_; }
    int count(std::string_view path) const {
        int n = 0;
        for (const auto& p : played_) n += p.path == path;
        return n;
    }
    void clear() { played_.clear(); }

private:
    std::vector<Played> played_;
};

} // namespace eng
