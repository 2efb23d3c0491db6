#pragma once
// The common part of the drawables shown by one sprite: the picture, the drawing offset, the tile
// it stands on, the screen placement from map position and camera, the off-screen and hit tests,
// and the looks of placement (green or red) and selection (a white additive copy on top).
#include <memory>

#include "graphics/sprite.h"
#include "map/map_drawable.h"

class CGridElement;
struct SUVRect;

namespace Quorvane {
class CSpriteTexture;
}

class CMapSpriteDrawable : public CMapDrawable {
 public:
  static constexpr float kPlacementAlpha = 0.7f;
  static constexpr float kSelectionAlpha = 0.7f;
  static constexpr platform::Color4B kValidTint{0, 255, 0, 255};
  static constexpr platform::Color4B kInvalidTint{255, 0, 0, 255};
  static constexpr platform::Color4B kWhite{255, 255, 255, 255};

  explicit CMapSpriteDrawable(int32_t kind);

  // The whole picture; takes over the caller's reference (null: no picture).
  void SetTexture(Quorvane::CSpriteTexture* texture);
  // Shares a picture the caller keeps (one more reference).
  void ShareTexture(Quorvane::CSpriteTexture* texture);
  void SetRect(const SUVRect& rect);
  const Vec2f& GetDrawingOffset() const { return m_DrawingOffset; }
  void SetDrawingOffset(const Vec2f& offset) {
    m_DrawingOffset = offset;
    Changed();
  }
  // The tile it stands on, when it stands on one.
  const CGridElement* GetTile() const { return m_Tile; }
  void SetTile(const CGridElement* tile) {
    m_Tile = tile;
    Changed();
  }

  // May change the picture: counted as a change.
  Quorvane::CSprite& GetSprite() {
    Changed();
    return m_Sprite;
  }
  const Quorvane::CSprite& GetSprite() const { return m_Sprite; }
  // The white copy drawn while the owner is selected; null otherwise.
  const Quorvane::CSprite* GetSelectionCopy() const { return m_SelectionCopy.get(); }

  Vec2f GetDrawablePosition() const override;
  Vec2f GetDrawableSize() const override;
  // Map position + drawing offset, and the picture's size at zoom 1; none before it is scaled.
  bool GetMapBounds(SMapBounds& bounds) const override;

 protected:
  // Sprite position (map position + drawing offset) through the camera, scale zoom x scale ratio.
  void Place(const CIsoMap& map, bool round);
  // The sprite's rectangle does not overlap the screen (always, while out of view).
  bool IsOffScreen() const;
  // Before placing: marks the drawable out of view when the picture, at map position + drawing
  // offset through this frame's camera, would lie off screen by a safe margin; answers the mark.
  bool LeaveOutOfView(const CIsoMap& map);
  bool InMiddleHalf(const Vec2f& point) const;
  bool InDiamond(const Vec2f& point) const;
  // Placement tint when the owner is being placed, else the base colour at alpha; the selection
  // copy follows selected.
  void ApplyLook(bool placing, bool valid, bool selected, float alpha, platform::Color4B base = kWhite);
  // The sprite, then the selection copy.
  void DrawSprite();

  Quorvane::CSprite m_Sprite;
  Vec2f m_DrawingOffset;
  const CGridElement* m_Tile = nullptr;
  std::unique_ptr<Quorvane::CSprite> m_SelectionCopy;
};
