#pragma once
// Frames cut from one texture, numbered row by row from the top-left cell, for animations.
#include <cstddef>
#include <vector>

#include "graphics/sprite_data.h"

namespace Quorvane {

class CSpriteSheet {
 public:
  // Appends columns x rows frames of the texture; nothing without a grid or a picture size.
  void LoadSheet(CSpriteTexture* texture, int columns, int rows);
  void AddCustomFrame(const SSpriteData& data) { m_Frames.push_back(data); }
  // Null when the index is not below the frame count.
  const SSpriteData* GetFrame(size_t index) const {
    return index < m_Frames.size() ? &m_Frames[index] : nullptr;
  }
  size_t GetFrameCount() const { return m_Frames.size(); }

 private:
  std::vector<SSpriteData> m_Frames;
};

}  // namespace Quorvane
