/*
 * Keeps a board with a price tag for each locked zone that has tiles, in a UI tree under a single
 * root. Update comes first in a frame: it compares the zone count, the price and the quest flag
 * with those the signs were built for, has Rebuild remake the whole tree when one differs, then
 * moves the boards with the camera. Draw shows what the last Update placed. The sign list holds
 * plain pointers into the tree, so the two are emptied together.
 */
#include "map/zone_signs.h"

#include "base/system.h"
#include "map/zoo_map.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_park_hooks.h"
#include "resources/rsc_manager.h"
#include "ui/price_tag.h"
#include "ui/screen.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIDisplayParam;

namespace {
constexpr uint32_t kAll = CUIDisplayParam::ALL_FLAGS;
// The price tag on the board, as fractions of the sign.
constexpr float kTagX = 0.08f, kTagY = 0.06f, kTagW = 0.84f, kTagH = 0.5f;
constexpr uint8_t kPale = 170;
}  // namespace

CZoneSigns::CZoneSigns() {
  // The root spans the whole screen, so the boards under it are placed in fractions of the screen.
  m_Root = new Quorvane::CUIObject();
  m_Root->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 1, 1, false));
}

CZoneSigns::~CZoneSigns() {
  m_Root->Release();
}

void CZoneSigns::Rebuild(CZooMap& map) {
  m_Root->RemoveAllChildren();
  m_Signs.clear();
  const int32_t price = map.GetUnlockZonePrice();
  for (CGpObject* object : map.GetObjects()) {
    if (object->GetType() != CGpObject::GP_LOCKED_ZONE) continue;
    auto* zone = static_cast<CGpLockedZone*>(object);
    if (!zone->IsLocked() || zone->GetTileCount() == 0) continue;
    SSign sign;
    sign.m_Zone = zone;
    sign.m_ForSale = map.CanUnlockZone(zone);
    sign.m_Price = price;
    sign.m_Board = new Quorvane::CUISprite();
    sign.m_Board->SetTexture(g_RscManager.GetRscPath("ui/ingame/sign_forsale").c_str());
    sign.m_Board->AddDisplayParam(CUIDisplayParam(kAll, 0, 0, 0, 0, false));
    sign.m_Tag = new Quorvane::CUIPrice();
    sign.m_Tag->SetValue(price);
    sign.m_Tag->AddDisplayParam(CUIDisplayParam(kAll, kTagX, kTagY, kTagW, kTagH, true));
    sign.m_Board->AddChild(sign.m_Tag);
    // The board holds its own reference by now, so the one from new is given up; the tag then
    // lives as long as the board. The same goes for the board and the root below.
    sign.m_Tag->Release();
    if (!sign.m_ForSale) {
      sign.m_Board->SetSpriteColor(kPale, kPale, kPale, 255);
      sign.m_Tag->SetSpriteColor(kPale, kPale, kPale, 255);
    }
    m_Root->AddChild(sign.m_Board);
    sign.m_Board->Release();
    m_Signs.push_back(sign);
  }
}

void CZoneSigns::Update(CZooMap& map) {
  // Counts locked zones without tiles too, which Rebuild skips: the number only detects a change
  // and need not match the number of signs. The stored count starts at -1, so the first call
  // builds.
  int zones = 0;
  for (const CGpObject* object : map.GetObjects())
    if (object->GetType() == CGpObject::GP_LOCKED_ZONE &&
        static_cast<const CGpLockedZone*>(object)->IsLocked())
      ++zones;
  const IGpParkHooks* hooks = map.GetParkHooks();
  const bool closed = hooks && (hooks->GetQuestFlags() & CZooMap::kZonesClosedFlag);
  const int32_t price = map.GetUnlockZonePrice();
  // Which zones can be bought changes only when one is bought or the quests open them.
  if (zones != m_BuiltZones || price != m_BuiltPrice || closed != m_BuiltClosed) {
    Rebuild(map);
    m_BuiltZones = zones;
    m_BuiltPrice = price;
    m_BuiltClosed = closed;
  }

  const float W = float(Quorvane::g_System.GetScreenWidth()), H = float(Quorvane::g_System.GetScreenHeight());
  if (W <= 0 || H <= 0) return;
  const float zoom = map.GetZoom(), ratio = CScreen::GetResizeRatio();
  const float w = kSignWidth * ratio * zoom, h = kSignHeight * ratio * zoom;
  const CIsoMap::Vec2f tile = map.GetTileSize();
  for (SSign& sign : m_Signs) {
    uint32_t x0, y0, x1, y1;
    sign.m_Zone->GetBounds(x0, y0, x1, y1);
    // Bounds of 7 and 13 give tile 10. With no tile there, the sign keeps its previous place and
    // visibility.
    const CGridElement* middle = map.GetGrid().GetElementAt(int(x0 + x1) / 2, int(y0 + y1) / 2);
    if (!middle) continue;
    const CIsoMap::Vec2f corner = map.ToScreen(map.MapToScreen(*middle));
    // The post stands on the middle of the tile.
    const float left = corner.x + tile.x * zoom / 2 - w / 2, top = corner.y + tile.y * zoom / 2 - h;
    // A sign that merely touches an edge counts as off screen: left -56 and width 56 add up to 0.
    const bool onScreen = left + w > 0 && left < W && top + h > 0 && top < H;
    sign.m_Board->SetVisible(onScreen);
    if (CUIDisplayParam* param = sign.m_Board->FindDisplayParam()) {
      param->m_PosX = left / W;
      param->m_PosY = top / H;
      param->m_SizeX = w / W;
      param->m_SizeY = h / H;
    }
  }
  m_Root->Invalidate(true);
  m_Root->Update();
}

void CZoneSigns::Draw() {
  m_Root->Draw();
}
