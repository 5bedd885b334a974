#pragma once
// Reads a saved PNG back as a snapshot, for tests that check what a screenshot holds. Only for
// test folders built with the SDL presenter.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/render/presenter.h"

namespace test_support {

// Empty when the file is missing or not a picture.
inline eng::Snapshot loadPng(const std::filesystem::path& file) {
    eng::Snapshot shot;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return shot;
    shot.width = s->w;
    shot.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) shot.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(s);
    return shot;
}

} // namespace test_support
