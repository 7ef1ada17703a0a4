#pragma once
// Triangles gathered for one SDL_RenderGeometry call. Consecutive fills and consecutive
// quads of the same texture share a call; anything that would change the texture sends
// what is gathered first, so drawing order is kept.
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/Math.h"

namespace platform {

class TriangleBatch {
 public:
  explicit TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A convex polygon in window pixels, either winding. Its rim fades out over one pixel, so
  // curves and slanted edges look smooth without multisampling.
  void AddConvex(std::span<const Vec2> points, SDL_Color color);
  // A textured quad: corners in window pixels for the texture's top-left, top-right,
  // bottom-right and bottom-left.
  void AddQuad(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color color);
  void Flush();

 private:
  void UseTexture(SDL_Texture* texture);
  int AddVertex(Vec2 position, SDL_Color color, Vec2 uv = {});

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> scratch_;
};

}  // namespace platform
