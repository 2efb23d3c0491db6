/*
 * Shows Alan's picture with an item's icon on it and slides it up to its resting height. Show
 * builds the icon child on first use, picks the animal or the collection placement, loads the
 * textures and puts m_Y back at the start. Update then moves m_Y towards m_TargetY every frame and
 * writes it into the sprite's display parameter. Hide drops Alan's texture but keeps the icon
 * child for the next Show.
 */
#include "quests/alan_picture.h"

#include <algorithm>
#include <string>

#include "base/system.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_rsc.h"
#include "sim/animal_logic_rsc.h"
#include "ui/screen.h"

using Quorvane::CUIDisplayParam;

namespace {

// Indexed by the animal's advisor pen; entry 0 also serves for pens outside the table.
constexpr const char* kPenPortraits[] = {"alan_plain", "alan_savanna", "alan_mountain",
                                         "alan_polar", "alan_jungle",  "alan_swamp"};
constexpr float kWideScreens = 1.f, kFourThirds = 1.3333334f;

void Place(Quorvane::CUIObject& node, const CUIDisplayParam& param) {
  node.ResetDisplayParam();
  node.AddDisplayParam(param);
  node.Invalidate(true);
}

}  // namespace

CUIAlan::CUIAlan() {
  SetName("alan");
  SetVisible(false);
}

CUIAlan::~CUIAlan() {
  ReleaseUI();
}

void CUIAlan::BuildUI() {
  ReleaseUI();
  const float k = CScreen::s_ScreenAR == 1 ? kFourThirds : kWideScreens;
  const uint32_t all = CUIDisplayParam::ALL_FLAGS;
  // With k = 1 this gives x = 184/800 = 0.23 and a width of 0.54; with k = 4/3, x = 0.153 and a
  // width of 0.72, so the wider picture stays roughly centred.
  m_AnimalPortrait = CUIDisplayParam(all, (184 - (184 * k - 184)) / 800, kAnimalY, 0.54f * k, 0.5f, false);
  m_AnimalIcon = CUIDisplayParam(all, 0.5451128f, 0.19661017f, 0.48872182f, 0.88135594f, true);
  m_CollectionPortrait = CUIDisplayParam(all, 0.2f, kCollectionY, 0.6f, 0.75f, false);
  m_CollectionIcon = CUIDisplayParam(all, 0.2f, 0.2f, 0.6f, 0.6f, true);
  Place(*this, m_AnimalPortrait);
  m_Icon = new Quorvane::CUISprite;
  m_Icon->SetName("icon");
  Place(*m_Icon, m_AnimalIcon);
  AddChild(m_Icon);
  // The parent's child list now keeps the icon alive, so m_Icon is a borrowed pointer until
  // ReleaseUI removes the child and clears it.
  m_Icon->Release();
  RegisterOnTouch(this, &OnTouchCB);
}

void CUIAlan::ReleaseUI() {
  if (!m_Icon) return;
  RemoveChild(m_Icon);
  m_Icon = nullptr;
}

void CUIAlan::Show(const char* uid) {
  if (!m_Icon) BuildUI();
  const auto* animal = GetItemTypeFromUID(uid) == ITEM_ANIMAL
                           ? dynamic_cast<const CAnimalLogicRsc*>(g_RscManager.GetLogicRsc(uid))
                           : nullptr;
  // An animal uid without an animal logic resource also gets the collection picture.
  if (animal) {
    const int32_t pen = animal->GetAdvisorPen();
    m_Portrait = pen > 0 && pen < int32_t(std::size(kPenPortraits)) ? kPenPortraits[pen] : kPenPortraits[0];
    Place(*this, m_AnimalPortrait);
    Place(*m_Icon, m_AnimalIcon);
    m_TargetY = kAnimalY;
  } else {
    m_Portrait = "alan_collection";
    Place(*this, m_CollectionPortrait);
    Place(*m_Icon, m_CollectionIcon);
    m_TargetY = kCollectionY;
  }
  LoadAlan(m_Portrait);
  const std::string icon = CRscManager::UID2CatalogPath(uid ? uid : "") + "/shopicon";
  m_Icon->SetTexture(g_RscManager.GetRscPath(icon.c_str()).c_str());
  Invalidate(true);
  SetVisible(true);
  m_Y = kStartY;
}

void CUIAlan::LoadAlan(const char* portrait) {
  SetTexture(g_RscManager.GetRscPath((std::string("alan/") + (portrait ? portrait : "")).c_str()).c_str());
}

void CUIAlan::Hide() {
  if (!m_Visible) return;
  SetVisible(false);
  SetTexture(nullptr);
}

void CUIAlan::Update() {
  if (m_Visible) {
    // y falls as the picture rises, and max stops it at the target. An animal takes (0.8333 -
    // 0.1708) / 0.36, about 1.8 seconds.
    m_Y = std::max(m_TargetY, m_Y - kRiseSpeed * Quorvane::g_System.GetFrameStep());
    if (Quorvane::CUIDisplayParam* param = FindDisplayParam()) {
      param->m_PosY = m_Y;
      Invalidate(true);
    }
  }
  CUISprite::Update();
}

bool CUIAlan::OnTouchCB(void*, Quorvane::CUIObject*, int32_t, int32_t) {
  return true;
}
