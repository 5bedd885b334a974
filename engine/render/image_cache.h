#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sdl_handles.h"

namespace eng {

class World;

// Sprite textures by resource path (content/<path>.png). A path whose file is missing or does not
// decode is remembered as absent, so the disk is asked once. Pictures no live object shows are
// freed on request, but for the most recently drawn ones up to a small bound of bytes.
class ImageCache {
public:
    static constexpr size_t kRecentBytes = 8u << 20;

    // Pictures being decoded ahead of their first use, and the workers decoding them.
    struct Decoding {
        std::vector<std::pair<std::string, std::future<sdl::Surface>>> pictures;
        std::vector<std::future<void>> workers; // joined when dropped
    };
    static constexpr int kDecodeWorkers = 2;
    // Starts decoding the pictures at these resource paths from their files, on a few worker
    // threads that only read and decode the files: nothing is made on the renderer until a cache
    // adopts them. Paths without a picture file are left out.
    static Decoding decodeAhead(const std::vector<std::string>& resourcePaths);

    explicit ImageCache(SDL_Renderer* renderer, size_t recentBytes = kRecentBytes)
        : renderer_(renderer), recentBytes_(recentBytes) {}

    // The texture, or null when there is no usable picture at that path.
    SDL_Texture* get(std::string_view resourcePath);
    // Frees the textures of pictures that no image or sprite renderer of the world names (inactive
    // ones count), keeping the most recently drawn of the others while they fit the bound.
    void releaseUnused(const World& world);
    void clear() { textures_.clear(); }
    // Pictures decoded ahead: get() takes them rather than reading their files again.
    void adopt(Decoding decoding);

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
    sdl::Texture toTexture(sdl::Surface surface, const std::string& source);

    SDL_Renderer* renderer_;
    size_t recentBytes_;
    std::uint64_t uses_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
    std::unordered_map<std::string, std::future<sdl::Surface>, Hash, std::equal_to<>> ahead_;
    std::vector<std::future<void>> decoders_;
};

} // namespace eng
