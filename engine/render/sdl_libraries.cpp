#include "engine/render/sdl_libraries.h"

#include <future>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace eng::sdl {
namespace {

template <class Api>
struct Opened {
    std::once_flag once;
    Api api;
    bool ok = false;
};

Opened<ImageLibrary>& image() {
    static Opened<ImageLibrary> o;
    return o;
}

Opened<FontLibrary>& font() {
    static Opened<FontLibrary> o;
    return o;
}

bool openImage(ImageLibrary& api, std::string& whyNot) {
    static SharedLibrary library;
    decltype(&::IMG_Init) init = nullptr;
    if (!library.open("libSDL2_image-2.0.so.0", whyNot) || !library.bind(init, "IMG_Init", whyNot) ||
        !library.bind(api.load, "IMG_Load", whyNot) || !library.bind(api.loadTypedRW, "IMG_LoadTyped_RW", whyNot) ||
        !library.bind(api.savePngRW, "IMG_SavePNG_RW", whyNot))
        return false;
    if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) return true;
    whyNot = std::string("no PNG support: ") + SDL_GetError();
    return false;
}

bool openFont(FontLibrary& api, std::string& whyNot) {
    static SharedLibrary library;
    return library.open("libSDL2_ttf-2.0.so.0", whyNot) && library.bind(api.init, "TTF_Init", whyNot) &&
        library.bind(api.quit, "TTF_Quit", whyNot) && library.bind(api.openFont, "TTF_OpenFont", whyNot) &&
        library.bind(api.openFontRW, "TTF_OpenFontRW", whyNot) && library.bind(api.closeFont, "TTF_CloseFont", whyNot) &&
        library.bind(api.sizeUTF8, "TTF_SizeUTF8", whyNot) &&
        library.bind(api.renderUTF8Blended, "TTF_RenderUTF8_Blended", whyNot) &&
        library.bind(api.fontLineSkip, "TTF_FontLineSkip", whyNot);
}

template <class Api>
const Api* once(Opened<Api>& o, bool (*open)(Api&, std::string&), const char* consequence) {
    std::call_once(o.once, [&] {
        std::string whyNot;
        o.ok = open(o.api, whyNot);
        if (!o.ok) Log::warning(whyNot + "; " + consequence);
    });
    return o.ok ? &o.api : nullptr;
}

} // namespace

const ImageLibrary* imageLibrary() { return once(image(), openImage, "pictures are drawn as boxes"); }

const FontLibrary* fontLibrary() { return once(font(), openFont, "texts are skipped"); }

void openLibrariesAhead() {
    static std::future<void> ahead; // joined at exit at the latest
    if (ahead.valid()) return;
    try {
        ahead = std::async(std::launch::async, [] {
            imageLibrary();
            fontLibrary();
        });
    } catch (const std::system_error&) {
        // no thread to spare: they open when first used
    }
}

} // namespace eng::sdl
