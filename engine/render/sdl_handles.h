/*
 * Gives SDL objects a single owner through unique_ptr aliases that share one deleter, whose
 * overloads pick the matching release call.
 */
#pragma once
#include <SDL.h>
#include "engine/render/sdl_libraries.h"

#include <memory>

namespace eng::sdl {

struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const {
        // Without the library there is no close function to call, and no font can have been opened
        // through it.
        if (const FontLibrary* fonts = fontLibrary()) fonts->closeFont(f);
    }
};

using Window = std::unique_ptr<SDL_Window, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;

} // namespace eng::sdl
