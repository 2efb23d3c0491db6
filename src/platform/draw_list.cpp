/*
 * Collects coloured shapes as vertices plus triangles that name them by 32-bit number, then turns
 * those numbers into 16-bit indices when drawn. Lines become quads, dots become fans, and segments
 * combine a quad with two half fans. Drawing leaves the collected shapes in place, so they can be
 * drawn again until Clear.
 */
#include "platform/draw_list.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

uint32_t DrawList::AddVertex(Vec2 p, Color4B color) {
  Vertex v;
  v.x = p.x, v.y = p.y;
  v.color = color;
  m_vertices.push_back(v);
  return static_cast<uint32_t>(m_vertices.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  m_triangles.insert(m_triangles.end(), {a, b, c});
}

// Makes segments + 2 vertices: the centre, the first rim point and one more per step. A full
// circle repeats its first rim point at the end instead of sharing it, so 24 segments take 26
// vertices.
void DrawList::AddFan(Vec2 center, float radius, float a0, float a1, int segments, Color4B color) {
  uint32_t c = AddVertex(center, color);
  uint32_t previous = AddVertex({center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)}, color);
  for (int i = 1; i <= segments; ++i) {
    float a = a0 + (a1 - a0) * i / segments;
    uint32_t next = AddVertex({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, color);
    AddTriangle(c, previous, next);
    previous = next;
  }
}

// The ends must differ, or the division by length fails; both callers check this. From (0,0) to
// (10,0) with halfWidth 1 the corners are (0,1), (0,-1), (10,-1) and (10,1), split along the
// diagonal a to c.
void DrawList::AddQuad(Vec2 from, Vec2 to, float halfWidth, Color4B color) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float length = std::sqrt(dx * dx + dy * dy);
  float nx = -dy / length * halfWidth, ny = dx / length * halfWidth;
  uint32_t a = AddVertex({from.x + nx, from.y + ny}, color);
  uint32_t b = AddVertex({from.x - nx, from.y - ny}, color);
  uint32_t c = AddVertex({to.x - nx, to.y - ny}, color);
  uint32_t d = AddVertex({to.x + nx, to.y + ny}, color);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void DrawList::AddLine(Vec2 from, Vec2 to, float width, Color4B color) {
  if (width <= 0 || (from.x == to.x && from.y == to.y)) return;
  AddQuad(from, to, width / 2, color);
}

void DrawList::AddDot(Vec2 center, float radius, Color4B color) {
  if (radius <= 0) return;
  AddFan(center, radius, 0, 2 * kPi, kCircleSegments, color);
}

void DrawList::AddSegment(Vec2 from, Vec2 to, float radius, Color4B color) {
  if (radius <= 0) return;
  if (from.x == to.x && from.y == to.y) return AddDot(from, radius, color);
  AddQuad(from, to, radius, color);
  // Half discs facing away from the other end.
  float angle = std::atan2(to.y - from.y, to.x - from.x);
  // Half the segments over half a turn keep the 15 degree step of a full dot.
  AddFan(to, radius, angle - kPi / 2, angle + kPi / 2, kCircleSegments / 2, color);
  AddFan(from, radius, angle + kPi / 2, angle + 3 * kPi / 2, kCircleSegments / 2, color);
}

void DrawList::Clear() {
  m_vertices.clear();
  m_triangles.clear();
  m_indices.clear();
  m_batch.clear();
}

void DrawList::Draw(IRenderer& renderer, const Mat4& transform, BlendFunc blend) {
  if (m_triangles.empty()) return;
  TrianglesCommand command;
  command.blend = blend;
  command.modelView = transform;
  auto submit = [&](const std::vector<Vertex>& vertices) {
    command.vertices = vertices.data();
    command.vertexCount = static_cast<uint32_t>(vertices.size());
    command.indices = m_indices.data();
    command.indexCount = static_cast<uint32_t>(m_indices.size());
    renderer.Submit(command);
  };
  // 65536 vertices still fit, as the highest index is then 65535.
  if (m_vertices.size() <= 65536) {
    m_indices.assign(m_triangles.begin(), m_triangles.end());
    return submit(m_vertices);
  }
  // Too many for 16-bit indices: batches of whole triangles with their own vertices.
  std::unordered_map<uint32_t, uint16_t> local;
  m_batch.clear();
  m_indices.clear();
  for (size_t t = 0; t < m_triangles.size(); t += 3) {
    // Tested before a triangle is added, assuming all three of its vertices are new, so no
    // triangle is split. A batch of 65533 takes one more; a batch of 65534 is submitted first.
    if (m_batch.size() + 3 > 65536) {
      submit(m_batch);
      m_batch.clear(), m_indices.clear(), local.clear();
    }
    for (size_t k = 0; k < 3; ++k) {
      uint32_t v = m_triangles[t + k];
      // A vertex new to this batch gets the next free place; one already in it reuses its index.
      // Clearing the map with the batch matters, since old places would point at the wrong
      // vertices.
      auto [it, fresh] = local.try_emplace(v, static_cast<uint16_t>(m_batch.size()));
      if (fresh) m_batch.push_back(m_vertices[v]);
      m_indices.push_back(it->second);
    }
  }
  // Never empty: a flush in the loop is followed by at least one triangle.
  submit(m_batch);
}

}  // namespace platform
