/*
 * Keeps a frame's draw commands so that they can be submitted again after the caller's buffers are
 * gone. Submit copies vertices and indices into shared arrays and holds the textures; Replay
 * points each command back into those arrays, any number of times until Clear.
 */
#include "platform/recorded_frame.h"

namespace platform {

void RecordedFrame::Submit(const TrianglesCommand& command) {
  // Offsets are kept because pointers would dangle when the arrays grow. After a first command of
  // 4 vertices and 6 indices, the second keeps 4 and 6; its index values stay relative to its own
  // first vertex.
  SKeptTriangles kept{command, m_Vertices.size(), m_Indices.size()};
  if (command.texture && (m_Textures.empty() || m_Textures.back().get() != command.texture))
    if (std::shared_ptr<ITexture> held = command.texture->weak_from_this().lock()) m_Textures.push_back(held);
  if (command.vertices)
    m_Vertices.insert(m_Vertices.end(), command.vertices, command.vertices + command.vertexCount);
  else
    kept.command.vertexCount = 0;
  if (command.indices)
    m_Indices.insert(m_Indices.end(), command.indices, command.indices + command.indexCount);
  else
    kept.command.indexCount = 0;
  m_Commands.emplace_back(std::move(kept));
}

void RecordedFrame::Submit(const TextCommand& command) {
  m_Commands.emplace_back(command);
}

void RecordedFrame::Replay(IRenderer& renderer) const {
  for (const auto& entry : m_Commands) {
    if (const auto* kept = std::get_if<SKeptTriangles>(&entry)) {
      TrianglesCommand command = kept->command;
      command.vertices = command.vertexCount ? m_Vertices.data() + kept->firstVertex : nullptr;
      command.indices = command.indexCount ? m_Indices.data() + kept->firstIndex : nullptr;
      renderer.Submit(command);
    } else {
      renderer.Submit(std::get<TextCommand>(entry));
    }
  }
}

void RecordedFrame::Clear() {
  m_Commands.clear();
  m_Vertices.clear();
  m_Indices.clear();
  m_Textures.clear();
}

}  // namespace platform
