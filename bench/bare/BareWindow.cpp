// The yardstick of the start-up benchmark: the least an SDL2 program does to show a frame.
// It opens a window as the game does (same size, software renderer on the window's surface),
// paints it once, logs its first frame as the game does, then sleeps until it is closed, or
// quits at once with --frames 1.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool quitAfterFirst = argc == 3 && std::strcmp(argv[1], "--frames") == 0 && std::strcmp(argv[2], "1") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "[error] Window : %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "[error] Renderer : %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "[info] First frame : %llu ms\n", static_cast<unsigned long long>(SDL_GetTicks64()));
  for (SDL_Event event; !quitAfterFirst && SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
