#include "platform/sdl/GpuProbe.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string_view>
#include <system_error>

namespace platform {

namespace {
#ifdef SDL_VIDEO_DRIVER_X11
using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);

// SDL loads Xlib on its own; borrow its copy rather than link against it.
QueryExtension LoadedQueryExtension() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return nullptr;
  auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
  dlclose(xlib);  // only drops the count taken above: SDL still holds the library
  return query;
}
#endif
}  // namespace

bool GpuProbe::Available(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
  // A page draws through WebGL: on the GPU, or on the browser's own fallback, which beats
  // copying the whole canvas out of memory every frame.
  (void)window;
  return true;
#else
  return HasRenderNode() && DisplayRendersDirect(window);
#endif
}

bool GpuProbe::HasRenderNode(const std::filesystem::path& driDirectory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(driDirectory, error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

bool GpuProbe::DisplayRendersDirect(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
#ifdef SDL_VIDEO_DRIVER_X11
  QueryExtension query = LoadedQueryExtension();
  if (!query) return false;
  int opcode = 0, event = 0, error = 0;
  Display* display = info.info.x11.display;
  return query(display, "DRI3", &opcode, &event, &error) || query(display, "DRI2", &opcode, &event, &error);
#else
  return true;
#endif
}

}  // namespace platform
