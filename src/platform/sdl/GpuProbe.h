#pragma once
// Whether drawing through the GPU is worth it. SDL's accelerated renderer on a machine
// without a GPU runs on a software OpenGL that costs ~90 ms and ~80 MiB at start for no
// gain, so the automatic choice takes the GPU only where both hold:
//   - the kernel offers a DRI render node (/dev/dri/renderD*), and
//   - on X11, the X server offers direct rendering (DRI3 or DRI2). An X server running in
//     memory (Xvfb) offers neither even on a machine that has a GPU.
// Both checks are a directory listing and one X request: well under a millisecond. In the
// browser, WebGL is taken only where its renderer is a GPU (not a software rasteriser).
#include <SDL.h>

#include <filesystem>

namespace platform {

class GpuProbe {
 public:
  static bool Available(SDL_Window* window);
  static bool HasRenderNode(const std::filesystem::path& driDirectory = "/dev/dri");
  // True for window systems other than X11, which have no such extension to ask about.
  static bool DisplayRendersDirect(SDL_Window* window);
};

}  // namespace platform
