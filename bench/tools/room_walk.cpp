// Enters rooms of level 1 through the loading screen, as the game resumes in a room, drawing each
// offscreen for two seconds; its peak memory is what scripts/bench-process weighs.
//   room_walk all      every room of the level in turn
//   room_walk N        room "sceneN" alone
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_boot.h"

namespace {

// The rooms of level 1: content/game1/scene/scene<N>.json.
std::vector<int> levelRooms() {
    std::vector<int> rooms;
    for (const auto& f : std::filesystem::directory_iterator(std::string(GAME_CONTENT_DIR) + "/game1/scene")) {
        const std::string name = f.path().stem().string();
        if (name.size() > 5 && name.starts_with("scene") &&
            std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            rooms.push_back(std::stoi(name.substr(5)));
    }
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    std::vector<int> rooms;
    if (what == "all") rooms = levelRooms();
    else if (!what.empty() && std::all_of(what.begin(), what.end(), [](char c) { return c >= '0' && c <= '9'; }))
        rooms = {std::stoi(what)};
    if (rooms.empty()) {
        std::fprintf(stderr, "usage: room_walk all | N\n");
        return 2;
    }
    GameBoot game;
    if (!game.presenter()) {
        std::fprintf(stderr, "no offscreen painter\n");
        return 1;
    }
    for (int room : rooms) {
        game.enterRoom(room);
        std::printf("room %d pictures %zu\n", room, game.presenter()->pictureBytes());
    }
    return 0;
}
