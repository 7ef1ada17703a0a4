// tumblor_icon FILE.png SIZE: writes the game's icon as a SIZE × SIZE PNG with transparency,
// drawn by the game's own painter; the build makes the installed icon with it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameLauncher.h"
#include "platform/Log.h"
#include "platform/headless/PngWriter.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SquarePicture.h"
#include "scene/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) <= 0) {
    std::cerr << "usage: tumblor_icon FILE.png SIZE\n";
    return 2;
  }
  tumblor::AssetSearch assets = tumblor::GameLauncher::FindAssetDir();
  if (assets.found.empty()) {
    std::cerr << "tumblor_icon: " << assets.Problem() << '\n';
    return 1;
  }
  platform::Log log;
  log.SetEcho(true);
  auto picture = platform::SquarePicture::Paint(tumblor::AppIcon::Build(), std::atoi(argv[2]),
                                                platform::SdlPainter::FontsIn(assets.found), log);
  // A missing font would leave the bricks unnumbered: refuse rather than install that.
  for (const auto& line : log.Lines())
    if (line.level == platform::Log::Level::Error) return 1;
  if (!picture) return 1;
  std::string why = platform::PngWriter::WriteRgba(argv[1], picture->w, picture->h,
                                                   static_cast<const std::uint8_t*>(picture->pixels), picture->pitch);
  if (!why.empty()) {
    std::cerr << "tumblor_icon: " << argv[1] << ": " << why << '\n';
    return 1;
  }
  return 0;
}
