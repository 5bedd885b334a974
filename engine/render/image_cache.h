#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sdl_handles.h"

namespace eng {

class World;

// Sprite textures by resource path (content/<path>.png). A path whose file is missing or does not
// decode is remembered as absent, so the disk is asked once. Pictures no live object shows are
// freed on request, but for the most recently drawn ones up to a small bound of bytes.
class ImageCache {
public:
    static constexpr size_t kRecentBytes = 8u << 20;

    explicit ImageCache(SDL_Renderer* renderer, size_t recentBytes = kRecentBytes)
        : renderer_(renderer), recentBytes_(recentBytes) {}

    // The texture, or null when there is no usable picture at that path.
    SDL_Texture* get(std::string_view resourcePath);
    // Frees the textures of pictures that no image or sprite renderer of the world names (inactive
    // ones count), keeping the most recently drawn of the others while they fit the bound.
    void releaseUnused(const World& world);
    void clear() { textures_.clear(); }

    bool holds(std::string_view resourcePath) const;
    // Bytes of the pictures held (four a pixel).
    size_t bytes() const;

private:
    struct Entry {
        sdl::Texture texture;
        size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    sdl::Texture load(const std::string& resourcePath);

    SDL_Renderer* renderer_;
    size_t recentBytes_;
    std::uint64_t uses_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
};

} // namespace eng
