/*
 * Chooses which third of the texture a living decoration shows, then places the picture and
 * centres the watering effect on it. The choice is made before UpdatePlaced, so the frame is
 * placed with the current state.
 */
#include "map/drawables/map_decoration.h"

#include <algorithm>

#include "base/system.h"
#include "map/iso_map.h"
#include "objects/gp_decoration.h"
#include "sim/logic_rsc.h"

CMapDecoration::CMapDecoration() : CMapPlacedDrawable(KIND_DECORATION, kHiddenAlpha, LAYER_DECORATIONS) {}

float CMapDecoration::StateTop(float health) {
  // Health 1 gives state 2 and top 0, 0.8 gives state 1 and top 1/3, 0.4 gives state 0 and top
  // 2/3; the clamp keeps the state within 0 to 2.
  const int state = int(std::clamp(health, 0.f, 1.f) * 2);
  return float(2 - state) / 3.f;
}

void CMapDecoration::Update(CIsoMap& map) {
  // The type tag, not a dynamic_cast: this runs for every decoration of the park each frame.
  if (m_Owner && m_Owner->GetType() == CGpObject::GP_DECORATION) {
    auto* decoration = static_cast<CGpDecoration*>(m_Owner);
    Quorvane::SSpriteData data = m_Sprite.GetData();
    // The whole texture height, kept when there is no logic or it is not alive.
    float top = 0, bottom = 1;
    if (decoration->GetLogic() && decoration->GetLogic()->IsAlive()) {
      top = StateTop(decoration->GetHealth());
      bottom = top + 1.f / 3.f;
    }
    if (data.m_Top != top || data.m_Bottom != bottom) {
      data.m_Top = top;
      data.m_Bottom = bottom;
      m_Sprite.SetData(data);
    }
    // TakeJustWatered stands first, so it is called even when there is no effect to start.
    if (decoration->TakeJustWatered() && m_Effect) m_Effect->Start();
  }
  UpdatePlaced(map, true);
  if (!m_Effect) return;
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  m_Effect->Place({at.x + size.x / 2, at.y + size.y / 2}, m_Sprite.GetScale().x);
  m_Effect->Update(Quorvane::g_System.GetGameStep());
}

bool CMapDecoration::Contains(const Vec2f& point) const {
  if (m_OutOfView || !AcceptsTaps()) return false;
  const Vec2f at = GetDrawablePosition(), size = GetDrawableSize();
  return point.x > at.x + size.x / 4 && point.x < at.x + 3 * size.x / 4 && point.y > at.y &&
         point.y < at.y + size.y;
}
