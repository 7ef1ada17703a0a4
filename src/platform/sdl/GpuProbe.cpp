#include "platform/sdl/GpuProbe.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string_view>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
// Whether the page's WebGL runs on a GPU: its renderer's name, read from a throwaway context
// that is let go at once (nothing is drawn or read back). A browser without a GPU, or with a
// blocked one, rasterises WebGL in software (SwiftShader, llvmpipe, ...) at several times the
// cost of the game's own surface copied to a 2D canvas. `?canvas=webgl` or `?canvas=software`
// on the page's address picks a path, for measuring both.
EM_JS(int, WebGlOnGpu, (), {
  var chosen = new URLSearchParams(location.search).get('canvas');
  if (chosen === 'webgl' || chosen === 'software') return chosen === 'webgl';
  var gl = document.createElement('canvas').getContext('webgl');
  if (!gl) return false;
  var info = gl.getExtension('WEBGL_debug_renderer_info');
  var renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  var lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return !/swiftshader|llvmpipe|softpipe|software|basic render/i.test(renderer);
});
#endif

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
  (void)window;
  return WebGlOnGpu() != 0;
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
