// The yardstick of the start-up benchmark: the least an SDL2 program does to show a frame.
// It opens a window as the game does (software renderer on the window's surface; 540 x 960,
// or the size `--size WxH` names, which the benchmark sets to the game's), paints it once, logs
// its first frame as the game does, then sleeps until it is closed, or quits at once with
// --frames 1. Resized, it fills its new surface and pushes it: the least a full repaint costs,
// the benchmark's floor for the game's.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
// A new size is a new window surface, which SDL's renderer above does not follow: filled
// directly, as plainly as SDL can.
void Repaint(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 250, 240, 220));
  SDL_UpdateWindowSurface(window);
}
}  // namespace

int main(int argc, char** argv) {
  bool quitAfterFirst = false;
  int width = 540, height = 960;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) quitAfterFirst = std::strcmp(argv[i + 1], "1") == 0;
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "[error] --size WxH\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "[error] Window : %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "[error] Renderer : %s\n", SDL_GetError());
    return 1;
  }
  // As the game logs it once its renderer is ready: the benchmark times the first frame from here.
  std::fprintf(stderr, "[info] Window : %dx%d software\n", width, height);
  SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "[info] First frame : %llu ms\n", static_cast<unsigned long long>(SDL_GetTicks64()));
  SDL_DestroyRenderer(renderer);
  for (SDL_Event event; !quitAfterFirst && SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Repaint(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
