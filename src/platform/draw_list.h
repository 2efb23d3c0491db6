#pragma once
// Untextured lines, dots and segments (debug grid, charts), drawn as one triangles command.
#include <vector>

#include "platform/renderer.h"

namespace platform {

class DrawList {
 public:
  // A quad of the given width centred on the line.
  void AddLine(Vec2 from, Vec2 to, float width, Color4B color);
  // A filled circle as a triangle fan.
  void AddDot(Vec2 center, float radius, Color4B color);
  // A capsule: the line of width 2 x radius with round ends.
  void AddSegment(Vec2 from, Vec2 to, float radius, Color4B color);
  void Clear();
  bool Empty() const { return m_vertices.empty(); }
  const std::vector<Vertex>& Vertices() const { return m_vertices; }
  const std::vector<uint16_t>& Indices() const { return m_indices; }

  // Submits the shapes as one untextured command (more only past 65536 vertices). The vertices
  // stay owned here; renderers copy them at Submit.
  void Draw(IRenderer& renderer, const Mat4& transform, BlendFunc blend = BlendFunc::AlphaNonPremultiplied);

 private:
  static constexpr int kCircleSegments = 24;
  uint32_t AddVertex(Vec2 p, Color4B color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Fan around center from angle a0 to a1 (radians).
  void AddFan(Vec2 center, float radius, float a0, float a1, int segments, Color4B color);
  void AddQuad(Vec2 from, Vec2 to, float halfWidth, Color4B color);

  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_triangles;  // three vertex numbers each
  std::vector<uint16_t> m_indices;    // the batch being submitted
  std::vector<Vertex> m_batch;
};

}  // namespace platform
