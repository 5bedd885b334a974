/*
 * Finds a font on disk, opens it once per requested pixel size, and turns strings into cached
 * textures. Measuring, line spacing, layout and drawing all obtain their font through font(), so
 * one failure there switches text off for the whole object. Textures are stamped with the current
 * frame number when requested, and endFrame() advances that number and evicts stale entries. The
 * returned texture pointers stay owned by the cache.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>

#include "engine/base/log.h"

namespace eng {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFontDir = "/usr/share/fonts";
constexpr long long kKeepFrames = 120;

bool isFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // non-ASCII bytes can be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

bool looksCjk(const std::filesystem::path& p) {
    std::string name = p.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::array<const char*, 6> hints{"wqy", "cjk", "hei", "song", "droidsansfallback", "uming"};
    return std::any_of(hints.begin(), hints.end(), [&](const char* h) { return name.find(h) != std::string::npos; });
}

bool isFile(const std::filesystem::path& p) {
    // With an error code, an unreadable path counts as "not a file" instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The NUL keeps size and text apart: without it, size 1 with "2a" and size 12 with "a" would both
// give "12a".
std::string key(const std::string& s, int size) { return std::to_string(size) + '\0' + s; }

} // namespace

std::filesystem::path findCjkFont(const std::filesystem::path& preferred) {
    if (isFile(preferred)) return preferred;
    if (!preferred.empty()) Log::debug("font " + preferred.string() + " not found; looking for another");
    if (isFile(kDefaultFont)) return kDefaultFont;
    std::error_code ec;
    std::vector<std::filesystem::path> fonts;
    // A missing directory or a failed step sets ec and ends the walk; fonts gathered until then
    // are still used.
    for (auto it =
             std::filesystem::recursive_directory_iterator(kFontDir,
                                                           std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (isFontFile(it->path()) && isFile(it->path())) fonts.push_back(it->path());
    // Directory order is unspecified, so sorting makes the choice repeatable.
    std::sort(fonts.begin(), fonts.end());
    auto cjk = std::find_if(fonts.begin(), fonts.end(), looksCjk);
    if (cjk != fonts.end()) return *cjk;
    return fonts.empty() ? std::filesystem::path{} : fonts.front();
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& preferredFont) : renderer_(renderer) {
    ttf_ = sdl::fontLibrary();
    if (!ttf_) return; // warned by the library
    if (ttf_->init() != 0) {
        Log::debug(std::string("SDL_ttf did not start: ") + SDL_GetError() + "; texts are skipped");
        return;
    }
    ttfStarted_ = true;
    fontPath_ = findCjkFont(preferredFont);
    if (fontPath_.empty()) Log::debug("no font found under /usr/share/fonts; texts are skipped");
    else fontBytes_ = MappedFile(fontPath_);
}

TextRenderer::~TextRenderer() {
    textures_.clear();
    // Fonts have to be closed while SDL_ttf is still running, hence before quit().
    fonts_.clear();
    if (ttfStarted_) ttf_->quit();
}

TTF_Font* TextRenderer::font(int pixelSize) {
    if (fontPath_.empty()) return nullptr;
    // Sizes are clamped before the lookup, so 0 and 1 share one font, as do 512 and 900.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    // SDL_RWFromConstMem takes an int length and does not copy, so fontBytes_ must outlive the
    // fonts. An empty or larger mapping falls back to opening by path.
    const bool inMemory = !fontBytes_.empty() && fontBytes_.size() <= static_cast<size_t>(INT_MAX);
    SDL_RWops* bytes = inMemory ? SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())) : nullptr;
    sdl::Font f(bytes ? ttf_->openFontRW(bytes, 1, pixelSize) : ttf_->openFont(fontPath_.c_str(), pixelSize));
    if (!f) {
        Log::debug("cannot open font " + fontPath_.string() + ": " + SDL_GetError() + "; texts are skipped");
        // Clearing the path makes available() false and stops later calls from retrying and
        // logging again.
        fontPath_.clear();
        return nullptr;
    }
    return fonts_.emplace(pixelSize, std::move(f)).first->second.get();
}

float TextRenderer::measure(std::string_view s, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    // The copy supplies the terminating NUL that a string_view does not guarantee.
    if (ttf_->sizeUTF8(f, std::string(s).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

int TextRenderer::lineSkip(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? ttf_->fontLineSkip(f) : pixelSize;
}

std::vector<TextLine> TextRenderer::layout(const std::vector<Text::Run>& runs, int pixelSize, float maxWidth) {
    // Without a font every width would measure 0, so no lines are returned at all.
    if (!font(pixelSize)) return {};
    return layoutText(runs, maxWidth, [&](std::string_view s) { return measure(s, pixelSize); });
}

TextRenderer::Glyphs TextRenderer::texture(const std::string& s, int pixelSize) {
    if (s.empty()) return {};
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    const std::string k = key(s, pixelSize);
    auto it = textures_.find(k);
    if (it == textures_.end()) {
        Entry e;
        sdl::Surface surface(ttf_->renderUTF8Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255}));
        if (surface) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!e.texture) {
            Log::debug("cannot draw the text \"" + s + "\": " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            e.width = surface->w;
            e.height = surface->h;
        }
        // Failures are stored too, with a null texture, so a string that cannot be drawn is not
        // rendered and logged again on each request while its entry lasts.
        it = textures_.emplace(k, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextRenderer::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // The sweep runs every 60 frames, so entries can outlive the limit: one last used in frame 10
    // is 110 old at frame 120 and stays, then 170 old at frame 180 and goes.
    std::erase_if(textures_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

} // namespace eng
