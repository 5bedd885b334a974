#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sdl_handles.h"

namespace eng {

// Sprite textures by resource path (content/<path>.png). A path whose file is missing or does not
// decode is remembered as absent, so the disk is asked once.
class ImageCache {
public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture, or null when there is no usable picture at that path.
    SDL_Texture* get(std::string_view resourcePath);
    void clear() { textures_.clear(); }

private:
    sdl::Texture load(const std::string& resourcePath);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, sdl::Texture> textures_;
};

} // namespace eng
