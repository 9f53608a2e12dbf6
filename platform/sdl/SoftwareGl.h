#pragma once
#include <SDL.h>
#include <string>

// True when the only GL behind `window` is a software rasteriser; `why` then says how that
// was told.
bool OnlySoftwareGl(SDL_Window* window, std::string& why);
// SDL's software renderer drawing into the window's own pixels rather than through a GL texture.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window);
