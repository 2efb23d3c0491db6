#pragma once
// The mood icon over a visitor, an animal or a building: one cell of the 5 x 4 picture of
// emoticons, shown for a few seconds.
#include <cstdint>

#include "graphics/sprite.h"
#include "map/drawables/map_character_effects.h"

class CEmoticon : public IMapEmoticon {
 public:
  static constexpr uint32_t kColumns = 5, kRows = 4;
  // The last cell with a picture; higher types show nothing.
  static constexpr uint32_t kLastPicture = 18;
  static constexpr uint32_t kNone = 20;
  // Drawn size in ref px, before the resize ratio.
  static constexpr float kWidth = 30.f, kHeight = 40.f;

  CEmoticon();

  void SetEmo(uint32_t type) override;
  uint32_t GetEmo() const { return m_Type; }
  void Show(float seconds) override;
  bool IsVisible() const override { return m_Visible; }

  // Nothing to start: Show times the icon.
  void Start() override {}
  // The scale given is the map's zoom times the scale ratio; the icon's size already follows the
  // screen, so only the zoom applies.
  void Place(const Quorvane::Vec2f& position, float scale) override;
  void Update(float dt) override;
  void Draw() override;
  float GetHeight() const override { return m_Sprite.GetSize().h; }

  const Quorvane::CSprite& GetSprite() const { return m_Sprite; }

 private:
  Quorvane::CSprite m_Sprite;
  bool m_Visible = false;
  uint32_t m_Type = kNone;
  float m_CellWidth = 1.f / kColumns, m_CellHeight = 1.f / kRows;
  float m_Timer = 0;
};
