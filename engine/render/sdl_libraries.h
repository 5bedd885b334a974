#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace eng::sdl {

// SDL_image and SDL_ttf, opened at run time rather than by the loader: between them they bring some
// twenty libraries (the image formats, FreeType, HarfBuzz, GLib) that the start of the process
// then need not map. Each is opened once, from whichever thread asks first.

struct ImageLibrary {
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_LoadTyped_RW) loadTypedRW = nullptr;
    decltype(&::IMG_SavePNG_RW) savePngRW = nullptr;
};

struct FontLibrary {
    decltype(&::TTF_Init) init = nullptr;
    decltype(&::TTF_Quit) quit = nullptr;
    decltype(&::TTF_OpenFont) openFont = nullptr;
    decltype(&::TTF_OpenFontRW) openFontRW = nullptr;
    decltype(&::TTF_CloseFont) closeFont = nullptr;
    decltype(&::TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) renderUTF8Blended = nullptr;
    decltype(&::TTF_FontLineSkip) fontLineSkip = nullptr;
};

// The library with PNG support set up, or null (warned once: pictures are then drawn as boxes).
const ImageLibrary* imageLibrary();
// The library, or null (warned once: texts are then skipped).
const FontLibrary* fontLibrary();

// Starts opening both on a worker, so that their first use finds them open.
void openLibrariesAhead();

} // namespace eng::sdl
