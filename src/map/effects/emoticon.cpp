/*
 * Cuts one cell out of the emoticon picture and shows it, centred on a point, until a timer runs
 * out; SetEmo and Show must both be called before Draw shows anything.
 */
#include "map/effects/emoticon.h"

#include "map/effects/fx_sprites.h"
#include "ui/screen.h"

namespace {
constexpr const char* kEmoticons = "ui/emoticons/emoticons";
}

CEmoticon::CEmoticon() {
  m_Sprite.SetData(FXSprites::Picture(kEmoticons));
  m_Sprite.SetAutoSize(false);
  const float ratio = CScreen::GetResizeRatio();
  m_Sprite.SetSize(kWidth * ratio, kHeight * ratio);
  SetEmo(kNone);
}

void CEmoticon::SetEmo(uint32_t type) {
  m_Type = type;
  if (type > kLastPicture) return;
  Quorvane::SSpriteData cell = m_Sprite.GetData();
  // Cells run left to right, then down: type 7 is column 2, row 1, so its left edge is 0.4 and its
  // top 0.25.
  cell.m_Left = float(type % kColumns) * m_CellWidth;
  cell.m_Top = float(type / kColumns) * m_CellHeight;
  cell.m_Right = cell.m_Left + m_CellWidth;
  cell.m_Bottom = cell.m_Top + m_CellHeight;
  m_Sprite.SetData(cell);
}

void CEmoticon::Show(float seconds) {
  m_Timer = seconds;
  m_Visible = true;
}

void CEmoticon::Place(const Quorvane::Vec2f& position, float scale) {
  const float ratio = CScreen::GetScaleRatio();
  const float zoom = ratio > 0 ? scale / ratio : scale;
  m_Sprite.SetScale(zoom, zoom);
  FXSprites::Centre(m_Sprite, position.x, position.y);
}

void CEmoticon::Update(float dt) {
  // Tested before the subtraction, so the icon still shows on the frame that uses up its time and
  // goes on the next update.
  if (m_Timer <= 0) m_Visible = false;
  m_Timer -= dt;
}

void CEmoticon::Draw() {
  if (m_Type <= kLastPicture && m_Visible) m_Sprite.Draw();
}
