/*
 * Runs a swipeable row of items from two values: the current index and that item's offset from the
 * centre. Touch, drag and release change flags, velocity, index and offset but place nothing; the
 * update before the children turns these into movement once a frame and then lays out the items
 * around the current one. A released row coasts, steps to a neighbour when it is far enough over,
 * and ends in a snap to offset zero. Items pass the touches that fall on them to the row's own
 * call-backs, so there is one gesture state for all of them.
 */
#include "ui/carousel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/system.h"
#include "ui/ui_adapt.h"

namespace Quorvane {

namespace {

// 4:3 screens spread and widen the items.
constexpr int ASPECT_4_3 = 1;
constexpr float NARROW_SCREEN_FACTOR = 0.75f;
// A release nudges the row this far (as a share of the spacing) before it steps.
constexpr float STEP_THRESHOLD = 0.22f / 0.4f;
// Snapping closes the distance at this rate per second.
constexpr float SNAP_RATE = 3.0f;
// A frame step too small to divide by stands for a slow frame.
constexpr float MIN_STEP = 0.0001f, FALLBACK_STEP = 0.33f;

// Strictly inside the zone, given in fractions of the node's rectangle.
bool InZone(const CUIObject& node, int32_t x, int32_t y, float zx, float zy, float zw, float zh) {
  // A node without an area would divide by zero. The bounds themselves are outside: for a node at
  // x 100, 200 wide, with a zone from 0 to 1, x 100 gives 0 and misses, x 101 gives 0.005 and
  // hits.
  if (node.GetWidth() == 0 || node.GetHeight() == 0) return false;
  const float fx = static_cast<float>(x - node.GetX()) / static_cast<float>(node.GetWidth());
  const float fy = static_cast<float>(y - node.GetY()) / static_cast<float>(node.GetHeight());
  return zx < fx && fx < zx + zw && zy < fy && fy < zy + zh;
}

}  // namespace

CUICarousel::CUICarousel() {
  RegisterOnTouch(this, &OnTouchCB);
  RegisterOnDrag(this, &OnDragCB);
  RegisterOnRelease(this, &OnReleaseCB);
}

CUIObject* CUICarousel::ItemAt(int32_t index) const {
  return index >= 0 && index < GetItemCount() ? m_Children[index] : nullptr;
}

void CUICarousel::SetCurrentItem(int32_t index) {
  if (index < 0 || index >= GetItemCount()) return;
  m_Velocity = 0;
  m_Touched = m_Dragging = m_Snapping = false;
  // The items around the old index are first laid out far to the left, off the screen.
  m_Offset = -7 * m_Spacing;
  // The second pass reaches only the items around the new index; the rest keep their placement.
  // Going from 2 to 10 without this pass would leave items 0 to 5 standing where they were, as
  // only 7 to 13 are placed anew.
  MoveChildren();
  m_CurrentIndex = index;
  m_Offset = 0;
  MoveChildren();
}

void CUICarousel::MoveChildren() {
  const int32_t count = GetItemCount();
  if (count == 0) return;
  const int32_t current = m_CurrentIndex;
  const float k = GetUIAspectClass() == ASPECT_4_3 ? NARROW_SCREEN_FACTOR : 1.0f;
  const int32_t first = std::max(current - PLACED_AROUND, 0);
  const int32_t last = std::min(current + PLACED_AROUND, count - 1);
  for (int32_t i = first; i <= last; ++i) {
    CUIObject* item = m_Children[i];
    CUIDisplayParam* param = item->FindDisplayParam();
    if (!param) {
      item->AddDisplayParam(m_ItemPlacement);
      param = item->FindDisplayParam();
      if (!param) continue;  // the item's display flags match no parameter
    }
    // d is the distance from the centre in widths of the row, e the scale. At offset 0 with the
    // default spacing and curvature and k 1, the centred item has d 0 and e 1, the next one d 0.4
    // and e about 0.88, the one after d 0.8 and e about 0.54.
    const float d = (m_Offset + static_cast<float>(i - current) * m_Spacing) / k;
    const float e = std::cos(d * std::numbers::pi_v<float> * m_Curvature);
    param->m_RelativeToParent = true;
    param->m_SizeX = e * m_ItemPlacement.m_SizeX / k;
    param->m_SizeY = e * m_ItemPlacement.m_SizeY;
    // Positions are left and top edges, so half the size is taken off to centre the item: by
    // default 0.5 - 0.605 / 2 puts the middle one at about 0.2.
    param->m_PosX = m_ItemPlacement.m_PosX + 0.5f + d - param->m_SizeX / 2;
    param->m_PosY = m_ItemPlacement.m_PosY + 0.5f - param->m_SizeY / 2;
    item->SetVisible(!(param->m_PosX > 1 || param->m_PosX + param->m_SizeX < -1));
    item->Invalidate(true);
  }
}

void CUICarousel::UpdateBeforeChildren() {
  const int32_t count = GetItemCount();
  if (!m_Visible || count == 0) return;
  bool layOut = false;
  if (m_CurrentIndex < 0 || m_CurrentIndex >= count) {
    // First frame, or items were taken away under the current one.
    m_CurrentIndex = m_CurrentIndex < 0 ? 0 : count - 1;
    m_Offset = 0;
    m_Velocity = 0;
    layOut = true;
  }
  const float dt = g_System.GetGameStep();

  if (m_Touched) {
    // A finger resting on the row holds it.
    if (!m_Dragging && !m_Snapping) m_Velocity = 0;
  } else if (!m_Snapping) {
    // The slowing works against the direction of travel and ends at zero once inside the slow
    // limit, so a long frame cannot turn the row round. From 2.6, slowing by 1.8 a second, that
    // takes (2.6 - 0.2) / 1.8, about 1.3 seconds.
    if (m_Velocity < -SLOW_VELOCITY) {
      m_Velocity += m_Deceleration * dt;
      if (m_Velocity > -SLOW_VELOCITY) m_Velocity = 0;
    } else if (m_Velocity > SLOW_VELOCITY) {
      m_Velocity -= m_Deceleration * dt;
      if (m_Velocity < SLOW_VELOCITY) m_Velocity = 0;
    } else if (m_Offset == 0) {
      m_Velocity = 0;
    } else {
      const float threshold = m_Spacing * STEP_THRESHOLD;
      if (m_Offset < -threshold && m_CurrentIndex + 1 < count) {
        // Index and offset change together, so the picture stays still: at offset -0.25 with
        // spacing 0.4 (threshold 0.22) the next item becomes current at 0.15. The following frame
        // finds 0.15 within the threshold and starts the snap.
        ++m_CurrentIndex;
        m_Offset += m_Spacing;
      } else if (m_Offset > threshold && m_CurrentIndex > 0) {
        --m_CurrentIndex;
        m_Offset -= m_Spacing;
      } else {
        m_Snapping = true;
        // Set once from the distance left, so a snap runs at an even speed and takes about a third
        // of a second from any offset.
        m_Velocity = -SNAP_RATE * m_Offset;
      }
    }
  }

  if (m_Snapping) {
    const float next = m_Offset + m_Velocity * dt;
    // Reaching zero ends the snap (an offset already at zero ends it at once).
    if ((m_Offset <= 0 && next >= 0) || (m_Offset >= 0 && next <= 0)) {
      m_Offset = 0;
      m_Snapping = false;
      m_Velocity = 0;
    } else {
      m_Offset = next;
    }
    layOut = true;
  } else if (IsScrolling()) {
    m_Offset += m_Velocity * dt;
    if (m_Offset < -m_Spacing) {
      // Passing a whole spacing moves the index on, one item a frame. At the last item the row
      // stops one spacing out; the next frame without a finger has no further item to step to and
      // snaps it back. The other direction mirrors this at the first item.
      if (m_CurrentIndex + 1 < count) {
        ++m_CurrentIndex;
        m_Offset += m_Spacing;
      } else {
        m_Offset = -m_Spacing;
        m_Velocity = 0;
      }
    } else if (m_Offset > m_Spacing) {
      if (m_CurrentIndex > 0) {
        --m_CurrentIndex;
        m_Offset -= m_Spacing;
      } else {
        m_Offset = m_Spacing;
        m_Velocity = 0;
      }
    }
    layOut = true;
  }
  if (layOut) MoveChildren();
}

void CUICarousel::EnableTouch(bool enable) {
  CUIObject::EnableTouch(enable);
  for (CUIObject* item : m_Children) item->EnableTouch(enable);
  // With m_Touched left set, the update would go on holding the row. The velocity stays, so a
  // moving row still coasts out and settles.
  if (!enable) m_Touched = m_Dragging = false;
}

void CUICarousel::SetVisible(bool visible) {
  CUIObject::SetVisible(visible);
  m_Dragging = m_Touched = m_Snapping = false;
  m_Offset = m_Velocity = 0;
  if (visible) {
    // Items may have gone while the row was hidden. An empty row gets -1 here, which the update
    // turns into 0 once there are items.
    if (m_CurrentIndex >= GetItemCount()) m_CurrentIndex = GetItemCount() - 1;
    MoveChildren();
  } else {
    for (CUIObject* item : m_Children) item->SetVisible(false);
  }
}

void CUICarousel::HighlightCurrent(bool on) {
  // The cast gives null both for no current item and for a child that is not a carousel item.
  if (auto* item = dynamic_cast<CUICarouselItem*>(GetCurrentItem())) item->Highlight(on);
}

void CUICarousel::StepTo(int32_t index) {
  // One spacing makes up for the new index, so nothing jumps; this is right only for a direct
  // neighbour. From offset 0, a step to the next item starts at 0.4 and runs back at -1.2 a second
  // until the update reaches 0.
  m_Offset += index < m_CurrentIndex ? -m_Spacing : m_Spacing;
  m_CurrentIndex = index;
  m_Snapping = true;
  m_Velocity = -SNAP_RATE * m_Offset;
}

bool CUICarousel::OnTouch(int32_t x, int32_t y) {
  if (!InZone(*this, x, y, m_TouchZoneX, m_TouchZoneY, m_TouchZoneWidth, m_TouchZoneHeight)) return false;
  m_Touched = true;
  return true;
}

bool CUICarousel::OnDrag(int32_t x, int32_t previousX) {
  m_Touched = m_Dragging = true;
  // A drag catches a row that is snapping; a touch alone does not stop a snap.
  m_Snapping = false;
  float step = g_System.GetGameStep();
  if (step < MIN_STEP) step = FALLBACK_STEP;
  const float screenWidth = g_System.GetScreenWidthF();
  // Screen widths per second: 16 pixels in 0.02 seconds on a screen 800 wide give 16 / (0.02 *
  // 800) = 1.
  m_Velocity = screenWidth > 0 ? static_cast<float>(x - previousX) / (step * screenWidth) : 0;
  m_Velocity = std::clamp(m_Velocity, -MAX_VELOCITY, MAX_VELOCITY);
  // A finger this slow counts as resting: 2 pixels in the same time give 0.125, so the row stays
  // put and the release can still be a tap.
  if (!IsScrolling()) {
    m_Velocity = 0;
    m_Dragging = false;
  }
  return true;
}

bool CUICarousel::OnRelease(int32_t x, int32_t y) {
  m_Touched = false;
  HighlightCurrent(false);
  // Tested before the drag flag is cleared below, so that the end of a swipe does not count as a
  // tap.
  if (!IsScrolling() && !m_Dragging) {
    // A tap on a neighbour brings it to the centre.
    for (const int32_t neighbour : {m_CurrentIndex - 1, m_CurrentIndex + 1}) {
      CUIObject* item = ItemAt(neighbour);
      if (item && item->IntersectPoint(x, y)) {
        StepTo(neighbour);
        return true;
      }
    }
  }
  // The velocity is kept: after a swipe the update lets the row coast from it.
  m_Dragging = false;
  return true;
}

bool CUICarousel::OnTouchCB(void* userData, CUIObject*, int32_t x, int32_t y) {
  return static_cast<CUICarousel*>(userData)->OnTouch(x, y);
}

bool CUICarousel::OnDragCB(void* userData, CUIObject*, int32_t x, int32_t, int32_t previousX, int32_t) {
  return static_cast<CUICarousel*>(userData)->OnDrag(x, previousX);
}

bool CUICarousel::OnReleaseCB(void* userData, CUIObject*, int32_t x, int32_t y) {
  return static_cast<CUICarousel*>(userData)->OnRelease(x, y);
}

// ---- Items ---------------------------------------------------------------------------------------

CUICarouselItem::CUICarouselItem() {
  RegisterOnTouch(this, &OnItemTouchCB);
  RegisterOnDrag(this, &OnItemDragCB);
  RegisterOnRelease(this, &OnItemReleaseCB);
}

void CUICarouselItem::SetInteractiveZone(float x, float y, float width, float height) {
  m_ZoneX = x;
  m_ZoneY = y;
  m_ZoneWidth = width;
  m_ZoneHeight = height;
}

void CUICarouselItem::EnableTouch(bool enable) {
  CUISprite::EnableTouch(enable);
  for (CUIObject* child : m_Children) child->EnableTouch(enable);
  if (!enable) m_Dragged = false;
}

CUICarousel* CUICarouselItem::Carousel() const {
  // Null when the item has no parent or sits in another kind of node; the callers check for it.
  return dynamic_cast<CUICarousel*>(m_Parent);
}

bool CUICarouselItem::IsCurrent() const {
  const CUICarousel* carousel = Carousel();
  return carousel && carousel->GetCurrentItem() == this;
}

bool CUICarouselItem::OnItemTouchCB(void* userData, CUIObject*, int32_t x, int32_t y) {
  auto* item = static_cast<CUICarouselItem*>(userData);
  CUICarousel* carousel = item->Carousel();
  if (carousel && carousel->IsTouchEnabled() &&
      InZone(*item, x, y, item->m_ZoneX, item->m_ZoneY, item->m_ZoneWidth, item->m_ZoneHeight)) {
    // Only the centred item lights up. The chained call then tests the row's own zone as well.
    item->Highlight(item->IsCurrent());
    return CUICarousel::OnTouchCB(carousel, carousel, x, y);
  }
  item->Highlight(false);
  return false;
}

bool CUICarouselItem::OnItemDragCB(void* userData, CUIObject*, int32_t x, int32_t y, int32_t previousX,
                                   int32_t previousY) {
  auto* item = static_cast<CUICarouselItem*>(userData);
  CUICarousel* carousel = item->Carousel();
  if (!carousel || !carousel->IsTouchEnabled()) return false;
  // The row takes the drag first, as it works out the velocity that IsScrolling tests. m_Dragged
  // then stays set even if the finger slows down, so a swipe ending on the centred item is not
  // taken for a tap.
  const bool handled = CUICarousel::OnDragCB(carousel, carousel, x, y, previousX, previousY);
  if (carousel->IsScrolling()) {
    item->Highlight(false);
    item->m_Dragged = true;
  }
  return handled;
}

bool CUICarouselItem::OnItemReleaseCB(void* userData, CUIObject*, int32_t x, int32_t y) {
  auto* item = static_cast<CUICarouselItem*>(userData);
  item->Highlight(false);
  CUICarousel* carousel = item->Carousel();
  if (!carousel || !carousel->IsTouchEnabled()) return false;
  if (!item->m_Dragged && item->IsCurrent() && item->IntersectPoint(x, y)) {
    // The finger has left the row all the same: it must not keep holding it.
    carousel->ReleaseHold();
    return true;
  }
  item->m_Dragged = false;
  // Swipes and taps off the centred item end in the row's release, which looks for a tapped
  // neighbour.
  return CUICarousel::OnReleaseCB(carousel, carousel, x, y);
}

}  // namespace Quorvane
