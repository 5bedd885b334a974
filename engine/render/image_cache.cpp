/*
 * Turns resource paths into textures on first request and keeps the result, even a null one, until
 * it is released or cleared. Workers started by decodeAhead only produce surfaces; adopt stores
 * their futures, and get turns a finished surface into a texture on its own thread. Pictures not
 * decoded ahead go through load, and both ways end in toTexture. Each get stamps its entry from a
 * rising counter, the order releaseUnused goes by.
 */
#include "engine/render/image_cache.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/object/world.h"
#include "engine/render/sdl_libraries.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace eng {

SDL_Texture* ImageCache::get(std::string_view resourcePath) {
    auto it = textures_.find(resourcePath);
    if (it == textures_.end()) {
        std::string key(resourcePath);
        Entry e;
        if (auto ahead = ahead_.find(resourcePath); ahead != ahead_.end()) {
            // Blocks until a worker has finished this picture. A future yields its value once, so
            // the entry is erased right after.
            sdl::Surface surface = ahead->second.get();
            ahead_.erase(ahead);
            if (surface) e.texture = toTexture(std::move(surface), key);
        }
        if (!e.texture) e.texture = load(key); // not decoded ahead, or failed there: as usual
        int w = 0, h = 0;
        // A 256 by 128 picture counts as 131072 bytes; an absent one stays at 0.
        if (e.texture && SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h) == 0)
            e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        // Stored even when the texture is null, so later calls for a missing picture do not search
        // for it again.
        it = textures_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUse = ++uses_;
    return it->second.texture.get();
}

namespace {
// The set borrows the components' sprite names, so it must not outlive a change to the tree.
void collectSprites(const GameObject& o, std::unordered_set<std::string_view>& out) {
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) out.insert(img->sprite);
        else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) out.insert(sr->sprite);
    }
    for (int i = 0; i < o.childCount(); ++i) collectSprites(*o.child(i), out);
}
} // namespace

void ImageCache::releaseUnused(const World& world) {
    std::unordered_set<std::string_view> used;
    for (const auto& root : world.roots())
        if (root->alive()) collectSprites(*root, used);
    // Unused pictures, the most recently drawn first; absent ones cost nothing and stay known.
    std::vector<decltype(textures_)::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.texture && !used.contains(it->first)) unused.push_back(it);
    std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastUse > b->second.lastUse; });
    size_t kept = 0;
    for (auto it : unused) {
        // With a bound of 8 MiB and unused pictures of 5, 4 and 3 MiB, newest first, the 5 stays,
        // the 4 would make 9 and goes, and the 3 fits exactly and stays.
        if (kept + it->second.bytes <= recentBytes_) {
            kept += it->second.bytes;
            continue;
        }
        // Erasing from an unordered_map invalidates only the erased iterator, so the others in the
        // list stay usable.
        textures_.erase(it);
    }
}

namespace {
// A PNG or other picture file decoded, or null (also when SDL_image is not there).
SDL_Surface* readPicture(const std::filesystem::path& file) {
    const sdl::ImageLibrary* images = sdl::imageLibrary();
    return images ? images->load(file.c_str()) : nullptr;
}

// A picture without alpha in the 32-bit layout its texture takes, so turning it into one is a plain
// copy; done on the decoding worker, not on the way to the first frame. Pixels stay as they are.
sdl::Surface textureReady(sdl::Surface surface) {
    if (!surface || SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_ISPIXELFORMAT_INDEXED(surface->format->format))
        return surface;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) return surface;
    Uint32 key = 0;
    if (SDL_GetColorKey(surface.get(), &key) == 0) return surface; // a colour key makes an alpha channel
    sdl::Surface converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    // If the conversion fails, the original surface is still good for a texture. The moves are
    // spelled out because a conditional expression does not move its operands by itself.
    return converted ? std::move(converted) : std::move(surface);
}
} // namespace

ImageCache::Decoding ImageCache::decodeAhead(const std::vector<std::string>& resourcePaths) {
    Decoding out;
    struct Job {
        std::filesystem::path file;
        std::promise<sdl::Surface> picture;
    };
    // Shared with the workers, which may still be reading the jobs after this function returns.
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const auto& path : resourcePaths) {
        // Pictures held in memory have no file to read; load decodes them on first use.
        if (path.empty() || Sprites::memoryPng(path)) continue;
        const auto file = Paths::content(path, ".png");
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing.
        if (!file || !std::filesystem::is_regular_file(*file, ec)) continue;
        jobs->push_back({*file, {}});
        // The list is complete before any worker starts, so no job moves while one is being read.
        out.pictures.emplace_back(path, jobs->back().picture.get_future());
    }
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (int w = 0; w < kDecodeWorkers && !jobs->empty(); ++w) {
        try {
            out.workers.push_back(std::async(std::launch::async, [jobs, next] {
                // The atomic counter gives each index to one worker: of three jobs, the third goes
                // to whichever worker is free first.
                for (size_t i = (*next)++; i < jobs->size(); i = (*next)++)
                    (*jobs)[i].picture.set_value(textureReady(sdl::Surface(readPicture((*jobs)[i].file))));
            }));
        } catch (const std::system_error&) {
            // One worker already started is enough, since it goes through all the jobs by itself.
            break;
        }
    }
    // Without a worker the promises would die unfulfilled, and get() on their futures would throw.
    if (out.workers.empty()) out.pictures.clear(); // no thread to spare: they load when first drawn
    return out;
}

void ImageCache::adopt(Decoding decoding) {
    // A path already in textures_, even one known as absent, drops its decoded picture.
    for (auto& [path, surface] : decoding.pictures)
        if (!textures_.contains(path)) ahead_.emplace(std::move(path), std::move(surface));
    // A future from std::async waits for its thread when destroyed; keeping it here stops adopt
    // from blocking on the decoding.
    for (auto& w : decoding.workers) decoders_.push_back(std::move(w));
}

bool ImageCache::holds(std::string_view resourcePath) const {
    auto it = textures_.find(resourcePath);
    // A path remembered as absent gives false. The check neither loads anything nor counts as a
    // use.
    return it != textures_.end() && it->second.texture;
}

size_t ImageCache::bytes() const {
    size_t n = 0;
    // Surfaces still waiting in ahead_ are not counted.
    for (const auto& [path, e] : textures_) n += e.bytes;
    return n;
}

namespace {
// A picture kept in memory (a download), decoded as PNG only.
SDL_Surface* decodeMemory(const std::string& bytes) {
    // The stream reads the caller's bytes without copying them, so they must stay put until
    // decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const sdl::ImageLibrary* images = sdl::imageLibrary();
    if (!rw || !images) {
        // No loader takes over the stream on this path, so it is closed here.
        if (rw) SDL_FreeRW(rw);
        return nullptr;
    }
    // The 1 hands the stream to the loader to close.
    return images->loadTypedRW(rw, 1, "PNG");
}
} // namespace

sdl::Texture ImageCache::load(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;
    sdl::Surface surface;
    std::string source = resourcePath;
    // A picture in memory takes precedence over a file at the same path.
    if (const std::string* png = Sprites::memoryPng(resourcePath)) {
        surface.reset(decodeMemory(*png));
    } else {
        const auto file = Paths::content(resourcePath, ".png");
        std::error_code ec;
        // A missing file returns quietly; only a picture that exists but fails to decode is
        // logged.
        if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
        source = file->string();
        surface.reset(readPicture(*file));
    }
    if (!surface) {
        Log::debug("cannot read picture " + source + ": " + SDL_GetError() + "; drawing a box");
        return nullptr;
    }
    return toTexture(std::move(surface), source);
}

// Takes the surface by value, so its pixels are freed on return whether or not a texture was made.
sdl::Texture ImageCache::toTexture(sdl::Surface surface, const std::string& source) {
    sdl::Texture tex(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!tex) {
        Log::debug("cannot make a texture of " + source + ": " + SDL_GetError());
        return nullptr;
    }
    // Set for pictures without alpha too, so that an alpha tint can fade them.
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return tex;
}

} // namespace eng
