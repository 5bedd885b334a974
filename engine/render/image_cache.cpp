/*
 * Loads pictures into SDL textures on first request and keeps the result, failures included, under
 * the resource path. A picture held in memory by Sprites takes precedence over a content file of
 * the same path.
 */
#include "engine/render/image_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/ui/sprite.h"

namespace eng {

// The cache owns the texture, so the pointer must not be used after clear(). A null result also
// stays until then, even if a picture turns up at that path later.
SDL_Texture* ImageCache::get(std::string_view resourcePath) {
    auto it = textures_.find(std::string(resourcePath));
    if (it == textures_.end()) {
        std::string key(resourcePath);
        it = textures_.emplace(key, load(key)).first;
    }
    return it->second.get();
}

namespace {
// A picture kept in memory (a download), decoded as PNG only.
SDL_Surface* decodeMemory(const std::string& bytes) {
    // The stream reads the bytes in place without copying them; the 1 passed below makes SDL_image
    // close it, also when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
}
} // namespace

sdl::Texture ImageCache::load(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;
    sdl::Surface surface;
    std::string source = resourcePath;
    if (const std::string* png = Sprites::memoryPng(resourcePath)) {
        surface.reset(decodeMemory(*png));
    } else {
        const auto file = Paths::content(resourcePath, ".png");
        std::error_code ec;
        // A missing file returns quietly, while one that exists but does not decode is logged. The
        // error_code overload keeps a failed file query from throwing.
        if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
        source = file->string();
        surface.reset(IMG_Load(file->c_str()));
    }
    if (!surface) {
        Log::debug("cannot read picture " + source + ": " + IMG_GetError() + "; drawing a box");
        return nullptr;
    }
    sdl::Texture tex(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!tex) {
        Log::debug("cannot make a texture of " + source + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return tex;
}

} // namespace eng
