// The frame of the map's drawables: only what lies on screen is drawn, and only what lies on screen
// or may move by itself is updated. Each list keeps, beside its drawables, the map bounds of the
// static ones as of their last Update, so that a frame reads one small array instead of every
// drawable and its owner.
#include "base/system.h"
#include "map/iso_map.h"
#include "map/map_drawable.h"
#include "ui/screen.h"

namespace {

using SMapBounds = CMapDrawable::SMapBounds;

bool Overlaps(const SMapBounds& a, const SMapBounds& b) {
  return a.m_Left < b.m_Right && a.m_Right > b.m_Left && a.m_Top < b.m_Bottom && a.m_Bottom > b.m_Top;
}

}  // namespace

void CIsoMap::UpdateObjects() {
  for (CGpObject* object : m_Objects) object->Update();
  const bool all = NeedsFullUpdate();
  const SMapBounds view = all ? SMapBounds{} : ViewBounds();
  for (auto [order, index] :
       {std::pair{&m_GroundOrder, &m_GroundIndex}, std::pair{&m_ObjectOrder, &m_ObjectIndex}}) {
    if (!all && index->IsCurrent(*order)) {
      UpdateNear(*order, *index, view);
    } else {
      UpdateDrawables(order->GetStatic(), view, all);
      index->Rebuild(*order);
    }
    UpdateDrawables(order->GetMoving(), view, all);
  }
  // What the Updates set themselves is already in their bounds.
  m_SeenChanges = CMapDrawable::GetChanges();
}

bool CIsoMap::NeedsFullUpdate() {
  const float scale = CScreen::GetScaleRatio(), resize = CScreen::GetResizeRatio();
  const bool all = CMapDrawable::GetChanges() != m_SeenChanges || scale != m_SeenScaleRatio ||
                   resize != m_SeenResizeRatio || !(m_Zoom > 0);
  m_SeenScaleRatio = scale;
  m_SeenResizeRatio = resize;
  return all;
}

SMapBounds CIsoMap::ViewBounds() const {
  // Screen pixels, well beyond the margin within which a drawable still places itself.
  constexpr float kMargin = 32.f;
  const float width = Quorvane::g_System.GetScreenWidthF(), height = Quorvane::g_System.GetScreenHeightF();
  // The inverse of ToScreen.
  return {(m_ZoomOffset.x - kMargin) / m_Zoom - m_CameraPosition.x,
          (m_ZoomOffset.y - kMargin) / m_Zoom - m_CameraPosition.y,
          (m_ZoomOffset.x + width + kMargin) / m_Zoom - m_CameraPosition.x,
          (m_ZoomOffset.y + height + kMargin) / m_Zoom - m_CameraPosition.y};
}

void CIsoMap::UpdateDrawables(CDrawOrder::Entries& entries, const SMapBounds& view, bool all) {
  for (CDrawOrder::SEntry& entry : entries) {
    if (all || !entry.m_Known || Overlaps(entry.m_Bounds, view)) {
      entry.m_Drawable->Update(*this);
      entry.m_Known = entry.m_Static && entry.m_Drawable->GetMapBounds(entry.m_Bounds);
      entry.m_Shown = true;
    } else if (entry.m_Shown) {
      // Its screen state goes stale from here: neither drawn nor hit until it is updated again.
      entry.m_Drawable->LeaveView();
      entry.m_Shown = false;
    }
  }
}

void CIsoMap::UpdateNear(CDrawOrder& order, CDrawViewIndex& index, const SMapBounds& view) {
  CDrawOrder::Entries& run = order.GetStatic();
  index.FindNear(run, view, m_Near);
  bool moved = false;
  for (uint32_t i : m_Near) {
    CDrawOrder::SEntry& entry = run[i];
    const bool known = entry.m_Known;
    const SMapBounds bounds = entry.m_Bounds;
    entry.m_Drawable->Update(*this);
    entry.m_Known = entry.m_Static && entry.m_Drawable->GetMapBounds(entry.m_Bounds);
    moved |=
        entry.m_Known != known ||
        (known && (bounds.m_Left != entry.m_Bounds.m_Left || bounds.m_Top != entry.m_Bounds.m_Top ||
                   bounds.m_Right != entry.m_Bounds.m_Right || bounds.m_Bottom != entry.m_Bounds.m_Bottom));
    entry.m_Shown = true;
  }
  // What the last frame showed and this one did not find has left the view.
  const uint32_t stamp = index.CurrentStamp();
  for (uint32_t i : index.Shown()) {
    CDrawOrder::SEntry& entry = run[i];
    if (entry.m_Stamp == stamp || !entry.m_Shown) continue;
    entry.m_Drawable->LeaveView();
    entry.m_Shown = false;
  }
  index.Shown().swap(m_Near);
  index.SetShownLayout(order);
  // An entry whose bounds changed is no longer where the index has it.
  if (moved) index.Invalidate();
}

void CIsoMap::Draw() {
  DrawGround();
  DrawObjects();
}

void CIsoMap::DrawGround() {
  DrawShown(m_GroundOrder, m_GroundIndex);
}

void CIsoMap::DrawObjects() {
  DrawShown(m_ObjectOrder, m_ObjectIndex);
}

void CIsoMap::DrawShown(const CDrawOrder& order, CDrawViewIndex& index) {
  auto draw = [](const CDrawOrder::SEntry& entry) {
    if (entry.m_Shown && !entry.m_Drawable->IsOutOfView() && !entry.m_Drawable->IsCulling())
      entry.m_Drawable->Draw();
  };
  // The shown static entries and the moving ones, unless the run changed since the update.
  if (index.ShownFits(order))
    order.ForEachInOrder(index.Shown(), draw);
  else
    order.ForEachInOrder(draw);
}
