#pragma once
// Triangles gathered for one SDL_RenderGeometry call. Consecutive triangles that share a
// texture and a blend mode share a call; anything that changes either sends what is gathered
// first, so drawing order is kept.
//
// Opaque interiors are drawn without blending. That is the same picture, but SDL's software
// renderer blends each triangle through a scratch surface the size of its bounds, which for
// a full-screen panel costs milliseconds; unblended triangles it writes straight into the target.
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
  // An axis-aligned rectangle in window pixels: its edges fall on pixel lines, no rim needed.
  void AddRect(Vec2 corner, Vec2 oppositeCorner, SDL_Color color);
  // A textured quad: corners in window pixels for the texture's top-left, top-right,
  // bottom-right and bottom-left.
  void AddQuad(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color color);
  void Flush();

 private:
  void Use(SDL_Texture* texture, SDL_BlendMode blend);
  int AddVertex(Vec2 position, SDL_Color color, Vec2 uv = {});
  void ComputeRim(float outward);
  void AddSlices(int first);
  void DropClippedTriangles();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> outline_, inner_, outer_;
};

}  // namespace platform
