#pragma once
// A horizontal, swipeable row of items in which the centred item is the largest (the shop and
// the inventory). The items are the carousel's children; a finger drags the row, a released row
// coasts, steps to the nearest item and snaps it to the centre, and a tap on a neighbour brings
// it to the centre.
#include <cstdint>

#include "ui/ui_sprite.h"

namespace Quorvane {

class CUICarouselItem;

class CUICarousel : public CUIObject {
 public:
  // Velocities are in offset units (fractions of the carousel's width) per second.
  static constexpr float SLOW_VELOCITY = 0.2f;
  static constexpr float MAX_VELOCITY = 2.6f;
  // Items further than this from the current one keep their last placement.
  static constexpr int PLACED_AROUND = 3;

  CUICarousel();

  // Nothing for an index outside the items.
  void SetCurrentItem(int32_t index);
  int32_t GetCurrentIndex() const { return m_CurrentIndex; }
  // The current item, or null (no items, none current yet, or an index left behind by a change).
  CUIObject* GetCurrentItem() const { return ItemAt(m_CurrentIndex); }
  CUIObject* ItemAt(int32_t index) const;
  int32_t GetItemCount() const { return static_cast<int32_t>(m_Children.size()); }
  bool IsScrolling() const { return m_Velocity < -SLOW_VELOCITY || m_Velocity > SLOW_VELOCITY; }
  float GetOffset() const { return m_Offset; }
  float GetVelocity() const { return m_Velocity; }
  bool IsTouched() const { return m_Touched; }
  bool IsDragging() const { return m_Dragging; }
  bool IsSnapping() const { return m_Snapping; }

  // Places the items around the current one.
  void MoveChildren();

  void UpdateBeforeChildren() override;
  // Also on every item; disabling ends the gesture.
  void EnableTouch(bool enable) override;
  void SetVisible(bool visible) override;
  // The finger left the row without a release of the carousel's own (a tap on the centred item).
  void ReleaseHold() { m_Touched = false; }

  // The carousel's own call-backs; the items chain to them.
  static bool OnTouchCB(void* userData, CUIObject* node, int32_t x, int32_t y);
  static bool OnDragCB(void* userData, CUIObject* node, int32_t x, int32_t y, int32_t previousX,
                       int32_t previousY);
  static bool OnReleaseCB(void* userData, CUIObject* node, int32_t x, int32_t y);

  float m_Spacing = 0.4f;
  float m_Curvature = 0.4f;
  float m_Deceleration = 1.8f;
  // The template every item is placed from; owners overwrite it.
  CUIDisplayParam m_ItemPlacement{CUIDisplayParam::ALL_FLAGS, 0, 0, 0.6054334f, 1.0f, true};
  // Fractions of the carousel's rectangle; touches outside are not the carousel's.
  float m_TouchZoneX = 0, m_TouchZoneY = 0, m_TouchZoneWidth = 1, m_TouchZoneHeight = 1;

 protected:
  ~CUICarousel() override = default;

 private:
  bool OnTouch(int32_t x, int32_t y);
  bool OnDrag(int32_t x, int32_t previousX);
  bool OnRelease(int32_t x, int32_t y);
  void HighlightCurrent(bool on);
  // Steps to the neighbour at index and snaps it to the centre.
  void StepTo(int32_t index);

  int32_t m_CurrentIndex = -1;
  float m_Offset = 0;
  float m_Velocity = 0;
  bool m_Touched = false, m_Dragging = false, m_Snapping = false;
};

class CUICarouselItem : public CUISprite {
 public:
  CUICarouselItem();

  // Fractions of the item's rectangle that take touches.
  virtual void SetInteractiveZone(float x, float y, float width, float height);
  virtual void Highlight(bool on) { m_Highlighted = on; }
  virtual bool IsHighlighted() const { return m_Highlighted; }
  // Also on every child; disabling forgets a drag.
  void EnableTouch(bool enable) override;
  bool IsDragged() const { return m_Dragged; }

  // The item's own call-backs; tiles that register their own chain to these.
  static bool OnItemTouchCB(void* userData, CUIObject* node, int32_t x, int32_t y);
  static bool OnItemDragCB(void* userData, CUIObject* node, int32_t x, int32_t y, int32_t previousX,
                           int32_t previousY);
  // True at once for a tap on the centred item: the owner acts on it.
  static bool OnItemReleaseCB(void* userData, CUIObject* node, int32_t x, int32_t y);

 protected:
  ~CUICarouselItem() override = default;

 private:
  CUICarousel* Carousel() const;
  bool IsCurrent() const;

  bool m_Highlighted = false;
  float m_ZoneX = 0, m_ZoneY = 0, m_ZoneWidth = 1, m_ZoneHeight = 1;
  bool m_Dragged = false;
};

}  // namespace Quorvane
