#include "graphics/sprite_sheet.h"

#include <utility>

#include "graphics/sprite_texture.h"

namespace Quorvane {

void CSpriteSheet::LoadSheet(CSpriteTexture* texture, int columns, int rows) {
  // A failed texture has no size, and a grid of 0 cells cuts nothing: both would divide by zero.
  if (!texture || columns < 1 || rows < 1 || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return;
  const float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
  const float cellW = w / static_cast<float>(columns), cellH = h / static_cast<float>(rows);
  m_Frames.reserve(m_Frames.size() + static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      SSpriteData frame(texture);
      frame.m_Left = cellW * static_cast<float>(j) / w;
      frame.m_Right = frame.m_Left + cellW / w;
      frame.m_Top = cellH * static_cast<float>(i) / h;
      frame.m_Bottom = frame.m_Top + cellH / h;
      m_Frames.push_back(std::move(frame));
    }
  }
}

}  // namespace Quorvane
