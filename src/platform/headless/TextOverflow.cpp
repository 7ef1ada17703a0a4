/*
 * Builds the frame's draw list afresh, measures its texts one by one in their own untransformed
 * space, and returns a line for each that is too wide, in draw order.
 */
#include "platform/headless/TextOverflow.h"

#include <cmath>

#include "platform/DrawListBuilder.h"
#include "platform/sdl/FontFaces.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextFit.h"
#include "platform/sdl/TextRaster.h"

namespace platform {

std::vector<std::string> TextOverflow::Find(Context& ctx) {
  FontFaces faces(SdlPainter::FontsIn(ctx.AssetDir()), ctx.GetLog());
  TextRaster raster(faces);
  std::vector<std::string> overflows;
  for (const DrawCommand& command : BuildDrawList(ctx).commands) {
    // A rect without width sets no limit, so there is nothing to overflow.
    if (command.kind != DrawCommand::Kind::Text || command.text.empty() || command.rect.width <= 0) continue;
    // One pixel per unit of the text's own space, where its size and its box are given.
    const int pixels = TextFit::FloorPixels(static_cast<int>(std::lround(command.fontSize)));
    const TextRaster::Size drawn = raster.Measure(command.bold, pixels, command.text);
    // An exact fit passes. The box is rounded only in the message: 120 drawn in 119.6 is reported,
    // yet reads as 120 in 120.
    if (static_cast<float>(drawn.width) <= command.rect.width) continue;
    overflows.push_back("\"" + command.text + "\" is " + std::to_string(drawn.width) + " wide at " +
                        std::to_string(pixels) + " px, in a box " + std::to_string(std::lround(command.rect.width)) +
                        " wide");
  }
  return overflows;
}

}  // namespace platform
