/*
 * Draws the flag as two sprites and gives the painted line its texture. Update advances the
 * cloth's animation, places the pole from the map position and hangs the cloth on it; the position
 * and size reported for the flag are the pole's alone.
 */
#include "race/map_flag.h"

#include <cmath>

#include "base/system.h"
#include "map/drawables/map_textures.h"
#include "map/iso_map.h"
#include "race/race_ui_common.h"
#include "ui/screen.h"
#include "ui/ui_picture.h"

CMapFlag::CMapFlag() : CMapDrawable(KIND_OTHER) {
  RaceUI::SetSpritePicture(m_Pole, "gotcha/flag");
  ShowClothFrame(0);
}

void CMapFlag::ShowClothFrame(int frame) {
  // m_Frame starts at -1, so the constructor's call for frame 0 gets past this test and sets the
  // first picture.
  if (frame == m_Frame) return;
  m_Frame = frame;
  const Quorvane::SUISubRect sub{0.5f * float(frame % 2), 0.5f * float(frame / 2), 0.5f, 0.5f};
  RaceUI::SetSpritePicture(m_Cloth, "gotcha/flaganim", &sub);
}

void CMapFlag::Update(CIsoMap& map) {
  m_Time += Quorvane::g_System.GetGameStep();
  // At 1.3 seconds, 1.3 / 0.25 is 5.2, which fmod brings down to 1.2: frame 1.
  ShowClothFrame(int(std::fmod(m_Time / kClothFrameSeconds, 4.f)));
  const float resize = CScreen::GetResizeRatio();
  const float scale = map.GetZoom() * CScreen::GetScaleRatio();
  const Vec2f pole = map.ToScreen({GetMapPosition().x + 4 * resize, GetMapPosition().y - 136 * resize});
  m_Pole.SetScale(scale, scale);
  m_Pole.SetPosition(std::round(pole.x), std::round(pole.y));
  const platform::Size size = m_Pole.GetSize();
  m_Cloth.SetScale(scale, scale);
  // Offsets are shares of the pole's size: a pole of 100 x 200 puts the cloth 48 right and 20
  // down. Both sprites start from the same rounded point, so they do not jitter against each
  // other.
  m_Cloth.SetPosition(std::round(pole.x) + 0.48f * size.w, std::round(pole.y) + 0.1f * size.h);
}

void CMapFlag::Draw() {
  m_Pole.Draw();
  m_Cloth.Draw();
}

CMapDrawable::Vec2f CMapFlag::GetDrawablePosition() const {
  return {m_Pole.GetPosition().x, m_Pole.GetPosition().y};
}

CMapDrawable::Vec2f CMapFlag::GetDrawableSize() const {
  const platform::Size size = m_Pole.GetSize();
  return {size.w, size.h};
}

CMapLine::CMapLine() : CMapGround(KIND_OTHER, 0) {
  SetTexture(MapTextures::FromPath("gotcha/line", false));
}
