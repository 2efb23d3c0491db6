#pragma once
// A line chart of a few figures (the ten days of the day summary): a line with a dot per figure
// over a faint frame, the last figure marked and written beside its dot, the top and the bottom of
// the range written on the left axis.
#include <cstdint>
#include <vector>

#include "platform/draw_list.h"
#include "platform/text.h"
#include "ui/ui_object.h"

namespace Quorvane {
class CUILabel;
}

class CUILineChart : public Quorvane::CUIObject {
 public:
  explicit CUILineChart(int capacity);

  // Ignored for an index outside the capacity.
  void SetPoint(int index, float value);
  float GetPoint(int index) const;
  // How many points are drawn, at most the capacity.
  void SetCount(int count);
  int GetCount() const { return m_Count; }
  // 0: the range follows the figures; otherwise the range is 0 to it (charts that share a scale).
  void SetFixedMaximum(float maximum) { m_FixedMaximum = maximum; }
  // Alpha in the top byte, then red, green and blue.
  void SetColor(uint32_t argb) { m_Color = argb; }
  uint32_t GetColor() const { return m_Color; }
  // The axis labels and the last figure's label in that font; the axis labels only when asked
  // (two charts sharing one frame write the axis once).
  void SetLabels(const platform::TtfConfig& font, bool axis);
  // With the axis labels: what the first and the last point stand for, written under the frame.
  void SetPointNames(const char* first, const char* last);

  // Another chart in the same frame, updated before this one: this chart's last figure moves off
  // that chart's when the two would overlap.
  // Another chart in the same frame: the last figures stay apart, this chart's range is written
  // just inside the other's, in its own colour, and the day names only once.
  void SetLabelNeighbour(const CUILineChart* other);

  float ComputeMaxValue() const;
  float ComputeMinValue() const;
  // The range drawn: 0 to the fixed maximum, or the figures' own, never empty.
  void ComputeRange(float& low, float& high) const;
  // Where point i is drawn, after the last update.
  platform::Vec2 GetScreenPoint(int index) const;

  void UpdateBeforeChildren() override;
  void DrawBeforeChildren() override;

 protected:
  ~CUILineChart() override = default;

 private:
  Quorvane::CUILabel* AddLabel(const char* name, platform::HAlign align);
  void PlaceLabel(Quorvane::CUILabel* label, float x, float y, float width, float height);

  int m_Capacity;
  int m_Count = 0;
  float m_FixedMaximum = 0;
  uint32_t m_Color = 0xFF000000u;
  std::vector<float> m_Values;
  std::vector<platform::Vec2> m_Points;
  platform::DrawList m_Drawing;
  Quorvane::CUILabel* m_TopLabel = nullptr;  // children of the chart
  Quorvane::CUILabel* m_BottomLabel = nullptr;
  Quorvane::CUILabel* m_LastLabel = nullptr;
  Quorvane::CUILabel* m_FirstName = nullptr;
  Quorvane::CUILabel* m_LastName = nullptr;
  const CUILineChart* m_Neighbour = nullptr;
};
