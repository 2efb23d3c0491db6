#pragma once
// The map-layers bar at the bottom-left corner: four switches that fade the park's buildings,
// decorations, pens and visitors so that what lies behind them can be reached.
#include <array>
#include <cstdint>

#include "hud/slide_bar.h"

class CUIMapLayers : public CUISlideBar {
 public:
  enum LayerBt { LAYER_BUILD = 0, LAYER_DECO = 1, LAYER_PENS = 2, LAYER_VISIT = 3, LAYER_TOGGLE = 4 };
  static constexpr int kLayerCount = 4;
  static const char* const s_ButtonsTex[kLayerCount];

  CUIMapLayers();
  void Blink(int button);
  // Layer switches are never switched off.
  void EnableButtons(bool) override {}
  // Every layer shown again.
  void Reset();
  // Bit n set: layer n shown.
  uint32_t GetLayerMask() const { return m_LayerMask; }
  bool IsLayerShown(int layer) const { return (m_LayerMask >> layer) & 1u; }
  Quorvane::CUIButton* GetButton(int layer) const;

 protected:
  ~CUIMapLayers() override = default;

 private:
  static bool OnButtonUp(void* bar, Quorvane::CUIObject* node, int32_t x, int32_t y);

  std::array<Quorvane::CUIButton*, kLayerCount> m_Buttons{};
  uint32_t m_LayerMask = 0xFFFFFFFFu;
};
