#pragma once
// The scenery's background: one repeating picture spread over 31 x 31 screens around the park,
// following the camera, drawn behind everything.
#include "graphics/sprite.h"
#include "map/map_drawable.h"

class CMapBox : public CMapDrawable {
 public:
  // Screens the background spans, and where it starts (in screens, map space).
  static constexpr float kSpan = 31.f;
  static constexpr float kStart = -7.75f;

  CMapBox();

  // Takes over the caller's reference; the picture repeats over the whole span.
  void SetBackground(Quorvane::CSpriteTexture* texture);
  void Update(CIsoMap& map) override;
  void Draw() override;

  const Quorvane::CSprite& GetBackground() const { return m_Background; }

 private:
  Quorvane::CSprite m_Background;
};
