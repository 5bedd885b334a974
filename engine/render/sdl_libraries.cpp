/*
 * Opens SDL_image and SDL_ttf at run time and hands out tables of their functions. Each getter
 * does its opening inside a static initialiser, so the outcome, good or bad, is settled once for
 * the process. The worker simply calls the same getters early, and a caller that arrives meanwhile
 * waits for it.
 */
#include "engine/render/sdl_libraries.h"

#include <future>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace eng::sdl {
namespace {

bool openImage(SharedLibrary& library, ImageLibrary& api, std::string& whyNot) {
    decltype(&::IMG_Init) init = nullptr;
    // The chain stops at the first failure, so whyNot tells of that one.
    if (!library.open("libSDL2_image-2.0.so.0", whyNot) || !library.bind(init, "IMG_Init", whyNot) ||
        !library.bind(api.load, "IMG_Load", whyNot) || !library.bind(api.loadTypedRW, "IMG_LoadTyped_RW", whyNot) ||
        !library.bind(api.savePngRW, "IMG_SavePNG_RW", whyNot))
        return false;
    // IMG_Init returns a mask of the formats that are ready, hence the test of the PNG bit.
    if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) return true;
    whyNot = std::string("no PNG support: ") + SDL_GetError();
    return false;
}

// Only binds the functions; TTF_Init is not called here, so a user of the table has to do that
// before opening fonts.
bool openFont(SharedLibrary& library, FontLibrary& api, std::string& whyNot) {
    return library.open("libSDL2_ttf-2.0.so.0", whyNot) && library.bind(api.init, "TTF_Init", whyNot) &&
        library.bind(api.quit, "TTF_Quit", whyNot) && library.bind(api.openFont, "TTF_OpenFont", whyNot) &&
        library.bind(api.openFontRW, "TTF_OpenFontRW", whyNot) && library.bind(api.closeFont, "TTF_CloseFont", whyNot) &&
        library.bind(api.sizeUTF8, "TTF_SizeUTF8", whyNot) &&
        library.bind(api.renderUTF8Blended, "TTF_RenderUTF8_Blended", whyNot) &&
        library.bind(api.fontLineSkip, "TTF_FontLineSkip", whyNot);
}

} // namespace

const ImageLibrary* imageLibrary() {
    static const ImageLibrary* const opened = []() -> const ImageLibrary* {
        // Static like the table, so the library stays open as long as its function pointers are
        // handed out.
        static SharedLibrary library;
        static ImageLibrary api;
        std::string whyNot;
        if (openImage(library, api, whyNot)) return &api;
        Log::warning(whyNot + "; pictures are drawn as boxes");
        return nullptr;
    }();
    return opened;
}

const FontLibrary* fontLibrary() {
    static const FontLibrary* const opened = []() -> const FontLibrary* {
        static SharedLibrary library;
        static FontLibrary api;
        std::string whyNot;
        if (openFont(library, api, whyNot)) return &api;
        Log::warning(whyNot + "; texts are skipped");
        return nullptr;
    }();
    return opened;
}

void openLibrariesAhead() {
    static std::future<void> ahead; // joined at exit at the latest
    // get() is not called on it, so it stays valid and later calls do nothing.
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
