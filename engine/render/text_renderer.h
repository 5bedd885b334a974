#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/mapped_file.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_layout.h"

namespace eng {

// The CJK font: the preferred file when it exists, then WenQuanYi Micro Hei, then the first font
// under /usr/share/fonts (CJK-looking names first). Empty when there is none.
std::filesystem::path findCjkFont(const std::filesystem::path& preferred = {});

// Fonts by pixel size and white text textures by (string, size), tinted when drawn. Textures not
// drawn for a while are dropped, so changing labels (a countdown) do not pile up.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& preferredFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool available() const { return !fontPath_.empty(); }
    const std::filesystem::path& fontPath() const { return fontPath_; }

    struct Glyphs {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // A white texture of the string at that pixel size (null texture for an empty string).
    Glyphs texture(const std::string& s, int pixelSize);
    float measure(std::string_view s, int pixelSize);
    int lineSkip(int pixelSize);
    std::vector<TextLine> layout(const std::vector<Text::Run>& runs, int pixelSize, float maxWidth);

    // Called once a frame: ages the cached textures.
    void endFrame();
    size_t cachedTextures() const { return textures_.size(); }

private:
    struct Entry {
        sdl::Texture texture;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    const sdl::FontLibrary* ttf_ = nullptr;
    std::filesystem::path fontPath_;
    MappedFile fontBytes_; // every size reads glyphs from memory, not through file reads
    bool ttfStarted_ = false;
    std::map<int, sdl::Font> fonts_;
    std::unordered_map<std::string, Entry> textures_;
    long long frame_ = 0;
};

} // namespace eng
