#pragma once
// A renderer that keeps copies of what it is given, to hand the same drawing to another renderer
// later without drawing it again: a still picture (the park under the pause veil) at the cost of
// its commands only.
#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

#include "platform/renderer.h"

namespace platform {

class RecordedFrame : public IRenderer {
 public:
  void Submit(const TrianglesCommand& command) override;
  void Submit(const TextCommand& command) override;
  // Submits every kept command to the renderer, in the order they came.
  void Replay(IRenderer& renderer) const;
  void Clear();
  bool Empty() const { return m_Commands.empty(); }

 private:
  struct SKeptTriangles {
    TrianglesCommand command;  // its vertex and index pointers are set at each replay
    size_t firstVertex = 0, firstIndex = 0;
  };
  std::vector<std::variant<SKeptTriangles, TextCommand>> m_Commands;
  std::vector<Vertex> m_Vertices;
  std::vector<uint16_t> m_Indices;
  // The commands' textures, kept for as long as the recording may be replayed.
  std::vector<std::shared_ptr<ITexture>> m_Textures;
};

}  // namespace platform
