#include "platform/sdl/ShapeMask.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A stretch of frame pixels and the texture pixels drawn over it.
struct Span {
  int from, to, sourceFrom, sourceTo;
  int Length() const { return to - from; }
};

// One side of a rounded box's frame cut into bands: corners, and between them the straight
// stretch, drawn from the texture's run of straight pixels; or one band when the side has no
// straight part.
struct Bands {
  Span span[3];
  bool middle[3];
  int count = 0;
};

Bands BandsOf(int frame, int texture, int corner) {
  Bands bands;
  auto add = [&](Span span, bool middle) {
    if (span.Length() <= 0) return;
    bands.span[bands.count] = span;
    bands.middle[bands.count++] = middle;
  };
  if (!ShapeMask::Splits(texture, corner)) {
    add({0, frame, 0, texture}, false);
  } else {
    add({0, corner, 0, corner}, false);
    add({corner, frame - corner, corner, texture - corner}, true);
    add({frame - corner, frame, texture - corner, texture}, false);
  }
  return bands;
}

// Across a corner band, as seen from the straight stretch beside it: the rim at the frame's
// edge, then opaque.
struct Across {
  Span rim[2];
  int rims = 0;
  Span opaque{};
};

Across AcrossOf(Span band, int frame, int texture, int edge) {
  Across across;
  bool atStart = band.from == 0, atEnd = band.to == frame;
  if (band.Length() < 2 * edge) {
    across.rim[across.rims++] = band;
    return across;
  }
  int from = band.from, to = band.to;
  if (atStart) across.rim[across.rims++] = {0, edge, 0, edge}, from = edge;
  if (atEnd) across.rim[across.rims++] = {frame - edge, frame, texture - edge, texture}, to = frame - edge;
  across.opaque = {from, to, 0, 0};
  return across;
}

SDL_Rect RectOf(Span x, Span y) { return {x.from, y.from, x.Length(), y.Length()}; }

SDL_Rect SourceOf(Span x, Span y) { return {x.sourceFrom, y.sourceFrom, x.sourceTo - x.sourceFrom, y.sourceTo - y.sourceFrom}; }
}  // namespace

ShapeMask::Parts ShapeMask::Split() const {
  Parts parts;
  const Bands columns = BandsOf(frameWidth, textureWidth, corner);
  const Bands rows = BandsOf(frameHeight, textureHeight, corner);
  auto copy = [&](Span x, Span y) { parts.copies.push_back({SourceOf(x, y), RectOf(x, y)}); };
  // A straight stretch, as long as it is, in copies of the texture's run.
  auto tile = [&](Span straight, auto place) {
    const int run = straight.sourceTo - straight.sourceFrom;
    for (int from = straight.from; from < straight.to; from += run)
      place(Span{from, std::min(from + run, straight.to), straight.sourceFrom,
                 straight.sourceFrom + std::min(run, straight.to - from)});
  };
  auto fill = [&](Span x, Span y) {
    if (x.Length() > 0 && y.Length() > 0) parts.fills.push_back(RectOf(x, y));
  };
  for (int i = 0; i < columns.count; ++i) {
    for (int j = 0; j < rows.count; ++j) {
      Span x = columns.span[i], y = rows.span[j];
      if (columns.middle[i] && rows.middle[j]) {
        fill(x, y);
      } else if (columns.middle[i]) {
        // A straight stretch: its rim from the texture, the rest filled.
        Across cut = AcrossOf(y, frameHeight, textureHeight, edge);
        for (int r = 0; r < cut.rims; ++r) tile(x, [&](Span piece) { copy(piece, cut.rim[r]); });
        fill(x, cut.opaque);
      } else if (rows.middle[j]) {
        Across cut = AcrossOf(x, frameWidth, textureWidth, edge);
        for (int r = 0; r < cut.rims; ++r) tile(y, [&](Span piece) { copy(cut.rim[r], piece); });
        fill(cut.opaque, y);
      } else {
        copy(x, y);
      }
    }
  }
  return parts;
}

void ShapeMask::Paint(SDL_Renderer* renderer, SDL_Color colour) const {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // Pieces are placed by rounding their frame edges, so neighbours meet without a gap even
  // when a moving shape is stretched.
  const float scaleX = target.w / frameWidth, scaleY = target.h / frameHeight;
  auto place = [&](const SDL_Rect& piece) {
    int left = static_cast<int>(std::lround(target.x + piece.x * scaleX));
    int top = static_cast<int>(std::lround(target.y + piece.y * scaleY));
    int right = static_cast<int>(std::lround(target.x + (piece.x + piece.w) * scaleX));
    int bottom = static_cast<int>(std::lround(target.y + (piece.y + piece.h) * scaleY));
    return SDL_Rect{left, top, right - left, bottom - top};
  };
  Parts parts = Split();
  for (const Piece& piece : parts.copies) {
    SDL_Rect placed = place(piece.frame);
    SDL_RenderCopy(renderer, texture, &piece.source, &placed);
  }
  SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  for (SDL_Rect& fill : parts.fills) fill = place(fill);
  SDL_RenderFillRects(renderer, parts.fills.data(), static_cast<int>(parts.fills.size()));
}

}  // namespace platform
